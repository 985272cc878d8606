// Reading the headless screen back as raw CP437 bytes, for comparisons in the library's tests.
#pragma once

#include <string>

#include "platform/headless.h"

// The characters of columns from..to (inclusive) of one row.
inline std::string cellsat(const platform::Headless& m, int row, int from = 0, int to = 79) {
    std::string out;
    for (int c = from; c <= to; ++c) out += static_cast<char>(m.ch(c, row));
    return out;
}

// Fills the whole screen with a pattern that differs per cell, so that moved, blanked and
// untouched cells can all be told apart.
inline void paintpattern(platform::Headless& m, std::uint8_t attr = 0x42) {
    std::uint8_t* b = m.videobuffer();
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            b[(r * 80 + c) * 2] = static_cast<std::uint8_t>('A' + (r + c) % 26);
            b[(r * 80 + c) * 2 + 1] = attr;
        }
}

inline char patternat(int col, int row) { return static_cast<char>('A' + (row + col) % 26); }
