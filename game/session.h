// A session: everything one player's run of games holds, as one value.  The program makes
// one; tests make as many as they like.  The screen, keyboard and speaker are the machine's
// and not part of it.
#pragma once

#include <cstdint>
#include <string>

#include "display/looks.h"
#include "model/match.h"
#include "model/random.h"
#include "model/record.h"
#include "model/rules.h"
#include "opponent/persona.h"

namespace game {

// The settings the command menu switches; they last for the session.
struct settings {
    int persona = opponent::NOPERSONA;   // the chosen companion
    int expert = 0;      // 1: short prompts
    int yourdice = 0;    // 1: the player types the dice of a physical roll
    int tone = 1;        // 1: chirps and jingles sound (the console library is told so)
    int coach = 0;       // 1: the coach rates the player's moves (V)
    display::looks looks;   // orientation, glyphs, pip counts
    // The four named attributes (Normal, Bold, Emphasis, Attention!) as the player last left
    // them on the attribute screen; until then the video mode's own stand.
    bool colourschosen = false;
    std::uint8_t colours[4] = {0, 0, 0, 0};
    bool operator==(const settings&) const = default;
};

// Where a game under way stands: the step its turn loop takes next.
enum class phase {
    TOSS,   // who starts (the opening toss, or the player says whose turn it is)
    MOVE,   // the side to move plays its dice
    CUBE,   // the computer considers a double before its roll
    ROLL,   // the side to move rolls
};

// How a step of play ended: play goes on, the player left the game with Esc (it stays as it
// is), or the game is over (scored; a new one is set up).
enum class flow { ON, LEFT, OVER };

// The turn in progress: its moves still to play and the position it can be taken back to.
struct turnstate {
    int movesleft = 0;            // single moves still to play in this turn or pass
    int usedrow = model::NOMOVE;  // the row of the die used up in this pass, or NOMOVE
    int savedmoves = 0;           // movesleft at the start of the human's turn
    model::position saved;        // the position at the start of the turn
    bool operator==(const turnstate&) const = default;
};

class keeper;

// Where the session's finished games go: the match file they are written to in the records'
// folder, kept with the save so that a game resumed goes on in the same file.
struct recordstate {
    std::string file;   // the file's name; "" until the first game is written
    int games = 0;      // games the file holds
    int persona = opponent::NOPERSONA;   // its opponent, its match length and the score after
    int length = 0;                      // its last game: a game that goes on from another
    int myscore = 0, yourscore = 0;      // opponent, match or score starts a file of its own
    bool operator==(const recordstate&) const = default;
};

struct session {
    model::match match;
    settings set;
    model::random55 random;
    model::record record;
    turnstate turn;
    phase step = phase::TOSS;
    // Where the menu stands.
    int secondmenu = 0;
    int arranging = 0;     // 1 from Arrange until the next Play
    int gameon = 0;        // 1 while the current game's set-up stands
    int openingmove = 1;   // 1 from a game's set-up until its first move
    // The coach's count over the game under way: equity lost and the moves rated.
    struct tally {
        double lost = 0;
        int moves = 0;
        bool operator==(const tally&) const = default;
    } coaching;
    recordstate records;
    // Where the session is kept between runs (game/keeper.h); none, as in the tests and with
    // --no-save, keeps nothing.  Not part of the value: sessions that differ only in it are
    // the same game.
    struct keeping {
        keeper* by = nullptr;
        bool operator==(const keeping&) const { return true; }
    } keep;
    bool operator==(const session&) const = default;

    // The idle hook of every key wait of play: a step of the generator.
    int idle() { return random.rand55(); }
};

}  // namespace game
