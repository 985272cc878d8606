// The board model alone, without a screen: positions laid by hand, and a position written out
// in one line when a comparison fails.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "model/board.h"
#include "model/position.h"
#include "model/rules.h"

struct Stack {
    int p, n, side;
};

namespace model {

// "5:3/1 26:15/2 tomove 2 dice 3-5": the occupied places as stones/owner, then the rest.
inline void PrintTo(const position& pos, std::ostream* os) {
    for (int p = 0; p < POINTS; ++p)
        if (pos.board[p].stones != 0 || pos.board[p].owner != 0)
            *os << p << ":" << pos.board[p].stones << "/" << pos.board[p].owner << " ";
    *os << "tomove " << pos.tomove << " dice " << pos.die1 << "-" << pos.die2;
}

}  // namespace model

class ModelTest : public ::testing::Test {
protected:
    // Only the given stacks on the board, everything else empty; the side to move and its dice.
    // The stacks are stored as they stand, so a test can also lay what setpoint would refuse.
    static model::position lay(const std::vector<Stack>& stacks, int tomove = 0, int die1 = 0,
                               int die2 = 0) {
        model::position pos;
        for (const Stack& s : stacks) {
            pos.board[s.p].stones = static_cast<short>(s.n);
            pos.board[s.p].owner = static_cast<short>(s.side);
        }
        pos.tomove = tomove;
        pos.die1 = die1;
        pos.die2 = die2;
        return pos;
    }
};
