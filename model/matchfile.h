// Games in the plain-text match format that GNU Backgammon imports (import mat), written from
// the record of play and read back for the statistics.  The computer (ME) is the first player,
// the left column; the player (YOU) the second, the right.  Each move is written in its
// mover's own numbering, 24 down to 1, with 25 for the bar, 0 for borne off and * after a hit;
// a roll shows its larger die first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/record.h"

namespace model {

// What opens a match file: its tags (the program, the players, the date and time given as
// "2026.01.04" and "12.30", no Jacoby rule) and the match's length, 0 for money play.
std::string matchopening(int length, const std::string& myname, const std::string& yourname,
                         const std::string& date, const std::string& time);

// One game: " Game N", the players with the score before it, the numbered lines of the two
// columns, and who won how many points; a blank line ends it.  `game` is the record of the game
// from its NEWGAME to its WIN.  "" for a game that the format cannot tell: one whose position
// was arranged, one in which a side rolled twice running (the format has the sides take turns,
// and a turn left out shifts every move after it onto the other side), one given up before
// its first roll (it has no line), one with no end.
std::string gametext(const record& game, int number, const std::string& myname, const std::string& yourname,
                     int myscore, int yourscore);

// The games of a match file in order, each " Game N" line up to the next: what a file written
// game by game holds before its next game is added.  `opening` gets what comes before the first.
std::vector<std::string_view> splitgames(std::string_view text, std::string_view* opening = nullptr);

// A game read back: who played it, who won and how, and what each side did on the way.
// Arrays are indexed by side, ME (1) and YOU (2).
struct gamefacts {
    std::string names[3];      // as the game's heading has them
    int scores[3] = {0, 0, 0};  // before the game
    int winner = 0;            // ME or YOU
    int points = 0;            // what the win was worth
    int kind = 0;              // SINGLE, GAMMON or BACKGAMMON (model/score.h)
    bool resigned = false;     // it ended without a last stone borne off or a double refused
    int rolls[3] = {0, 0, 0};  // the rolls each side played (the opening roll its mover's)
    int pips[3] = {0, 0, 0};   // the total of their dice, each die counted once
    int doubles[3] = {0, 0, 0};
    int takes[3] = {0, 0, 0};
    int drops[3] = {0, 0, 0};
};

struct matchfacts {
    int length = -1;                // the match's length; -1 when the file names none
    std::vector<gamefacts> games;   // those that read as a whole game
    int unreadable = 0;             // games that did not: a move that cannot be played, no end
};

// The games of a match file, each played through from the starting position so that the kind
// of its win is known.  Never fails: what does not read is counted and left out.
matchfacts readmatch(std::string_view text);

}  // namespace model
