// Position and match IDs in GNU Backgammon's encodings, so that a position can be passed
// between the two programs: 14 characters for the stones ("4HPwATDgc/ABMA" is the start of a
// game), 12 for the cube, the score, the dice and whose turn it is.  ME is GNU Backgammon's
// player 0 (the computer of its own sessions), YOU its player 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/position.h"

namespace model {

// The ID of the stones of p with `onroll` (ME or YOU) as the player on roll: the side on roll
// is not part of the ID, the match ID carries it.  "" for a position no ID can hold: more
// than 15 stones of a side, a stone whose owner is not ME or YOU, a side's stones on the
// other's bar or tray, or `onroll` neither side.
std::string positionid(const position& p, int onroll);

// The position of an ID, `onroll`'s stones the ones listed last; its tomove is onroll, its dice
// 0, and each side's stones not on the board are in its tray.  Nothing, with the reason in
// error when given, for an ID of the wrong length or with a character outside the ID's
// alphabet, more than 15 stones of a side, both sides on one point, or bits that do not fit
// (too few points listed, or ones left over).
std::optional<position> positionfromid(std::string_view id, int onroll, std::string* error = nullptr);

// What the match ID holds besides the stones.
struct matchstate {
    int cubevalue = 1;   // a power of two from 1 to 32768
    int cubeowner = 0;   // ME, YOU, or 0 for the middle
    int onroll = YOU;    // the player on roll, or who rolled the dice shown
    bool crawford = false;
    int gamestate = PLAYING;
    int turn = YOU;      // who acts now: the other one while a double or resignation awaits
    bool doubled = false;
    int resigned = 0;    // what is offered: 0 nothing, 1 a single game, 2 a gammon, 3 a backgammon
    // 0 and 0 before the roll.  The ID holds the larger first, as GNU Backgammon shows a roll;
    // read from an ID, die1 <= die2, as in the position.
    int die1 = 0, die2 = 0;
    int matchlength = 0;     // 0 for a money game; at most 32767, as each score
    int myscore = 0, yourscore = 0;
    bool operator==(const matchstate&) const = default;

    enum { NOGAME = 0, PLAYING = 1, OVER = 2, RESIGNED = 3, DROPPED = 4 };
};

// "" for a state no ID can hold (a cube that is no power of two up to 32768, a side that is
// neither ME nor YOU, a die out of 0 to 6, a number past 15 bits).
std::string matchid(const matchstate& m);
std::optional<matchstate> matchfromid(std::string_view id, std::string* error = nullptr);

}  // namespace model
