// Boards for the coach's tests, laid by hand.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "coach/board.h"

// The stones as (side, point, count), side 0 the side on roll, each side's points in its own
// numbering (25 its bar); every stone not laid is borne off.
inline coach::board laid(std::initializer_list<std::array<int, 3>> stacks) {
    coach::board b;
    for (auto& s : stacks) b.side[s[0]][s[1]] = static_cast<std::uint8_t>(s[2]);
    for (int s = 0; s < 2; ++s) {
        int n = 0;
        for (int i = 1; i <= 25; ++i) n += b.side[s][i];
        b.side[s][coach::OFF] = static_cast<std::uint8_t>(coach::STONES - n);
    }
    return b;
}
