// The one-sided bear-off table: for every set of up to 15 stones on a side's six home points,
// the chances of needing exactly 1, 2, ... turns to bear them all off, and to bear off the
// first of them, each side playing to need the fewest turns on average.  Two such counts, one
// for each side, give a race of both sides home almost exactly: who gets off first, and
// whether the loser gets a stone off at all.
#pragma once

#include <cstdint>
#include <vector>

#include "coach/board.h"

namespace coach {

class bearofftable {
public:
    static constexpr int POSITIONS = 54264;  // stones 0 to 15 on six points: 21 choose 6
    static constexpr int TURNS = 32;          // the last entry holds the rare longer ones

    bearofftable();  // builds the table (a few tenths of a second)

    // The position of the counts on points 1 to 6 (home[0] to home[5], at most 15 in all).
    static int index(const std::uint8_t* home);

    // The chance (in 1/65535) of needing exactly t turns, t from 0 (nothing left) to TURNS-1.
    const std::uint16_t* finish(int position) const { return &finishes[position * TURNS]; }
    const std::uint16_t* first(int position) const { return &firsts[position * TURNS]; }
    // The average number of turns to bear off every stone.
    double meanturns(int position) const;

    // For a board with both sides home (bothhome): the side on roll's chances of a win, a
    // gammon and a backgammon win, a gammon and a backgammon loss.
    void evaluate(const board& b, float out[5]) const;

private:
    std::vector<std::uint16_t> finishes, firsts;
};

}  // namespace coach
