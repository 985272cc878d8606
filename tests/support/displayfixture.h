// The board on the headless screen: looks and a match of the test's own, as a new program has
// them (the normal orientation, the first glyphs, the counts shown; an empty board).
#pragma once

#include <string>

#include "display/looks.h"
#include "display/render.h"
#include "model/match.h"
#include "support/fixtures.h"

class DisplayTest : public StartedTest {
protected:
    display::looks looks;
    model::match match;

    // The characters of n cells of a row from col on, as the screen shows them.
    std::string cells(int col, int row, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(machine.ch(c, row));
        return s;
    }
    std::string screenrow(int row) const { return cells(0, row, 80); }
};
