// Shared helpers of the play-flow tests: positions built by hand, screen rows read as text.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <string>

#include "display/board.h"
#include "display/prompt.h"
#include "display/render.h"
#include "game/cube.h"
#include "game/dice.h"
#include "model/board.h"
#include "model/cube.h"
#include "model/rules.h"
#include "model/score.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "support/gamefixture.h"

struct Stack {
    int p, n, side;
};

// The game fixture with the board's screen places set, the frame drawn and tones off,
// so a test sees only the sounds it switches on itself.
class PlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        model::setcoordinates();
        opponent::persona = 0;
        slat::tone = 0;
        display::drawframe("");
    }
    void TearDown() override {
        slat::tone = 1;
        GameTest::TearDown();
    }

    // Only the given stacks on the board; everything else empty.
    static void position(std::initializer_list<Stack> stacks) {
        for (auto& pt : model::board) pt.stones = pt.owner = 0;
        for (const Stack& s : stacks) {
            model::board[s.p].stones = static_cast<short>(s.n);
            model::board[s.p].owner = static_cast<short>(s.side);
        }
    }

    // Row r from column 5, trailing blanks dropped.
    std::string line(int r) const {
        std::string s = machine.row(r).substr(5);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // A stretch of a row that holds only single-byte glyphs.
    std::string cells(int col, int r, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(machine.ch(c, r));
        return s;
    }

    // The drawn roll (sorted) that the generator gives after `steps` more steps, without
    // disturbing its state.
    static std::pair<int, int> drawnafter(int steps) {
        unsigned short table[55];
        std::copy(std::begin(game::randtable), std::end(game::randtable), table);
        int i = game::randi, j = game::randj;
        for (int n = 0; n < steps; ++n) game::rand55();
        int a = game::rolldie();
        game::rand55();
        int b = game::rolldie();
        std::copy(table, table + 55, game::randtable);
        game::randi = i;
        game::randj = j;
        return {std::min(a, b), std::max(a, b)};
    }
};
