// Every legal play of a roll for the side on roll: all the stones a turn moves, under the
// standard rules (both dice must be played when they can be, else the larger one when either
// can; a doublet four times, or as often as it can).  Plays that leave the same position are
// one play.
#pragma once

#include <string>
#include <vector>

#include "coach/board.h"

namespace coach {

struct step {
    std::int8_t from = 0, to = 0;  // in the mover's numbering: 25 the bar, 0 off
    bool hit = false;
};

struct play {
    board after;   // still with the mover as side[0]
    step steps[4];
    int count = 0;  // 0 when the roll cannot be played at all
};

// The plays of dice d1 and d2 (1 to 6) for side[0], appended to out after clearing it.  A roll
// that cannot be played gives one play of no steps that leaves the board as it is.
void legalplays(const board& b, int d1, int d2, std::vector<play>& out);

// The play in the usual notation, from the mover's side: "13/8 6/5*", "bar/22 6/off",
// "8/5(2)"; steps of one stone are joined ("24/18*/13"), equal moves counted.  "" for none.
std::string notation(const play& p);

}  // namespace coach
