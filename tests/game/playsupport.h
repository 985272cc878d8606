// Shared helpers of the play-flow tests: positions built by hand on the test's session, screen
// rows read as text.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "display/prompt.h"
#include "display/render.h"
#include "game/cube.h"
#include "game/dice.h"
#include "game/menu.h"
#include "game/session.h"
#include "game/table.h"
#include "model/board.h"
#include "model/cube.h"
#include "model/random.h"
#include "model/rules.h"
#include "model/score.h"
#include "support/gamefixture.h"

struct Stack {
    int p, n, side;
};

// The game fixture with DRAVELIN chosen, the frame drawn and tones off, so a test sees only the
// sounds it switches on itself.
class PlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fresh();
        display::drawframe("");
    }
    void TearDown() override {
        slat::tone = 1;
        GameTest::TearDown();
    }

    // A new session in place of the test's, as SetUp leaves it: DRAVELIN, tones off.
    void fresh() {
        s = game::session{};
        s.set.persona = 0;
        tones(false);
    }
    // The session's tone setting, and the console library told of it as the menu tells it.
    void tones(bool on) {
        s.set.tone = on ? 1 : 0;
        game::applysettings(s);
    }

    // Only the given stacks on the session's board; everything else empty, the side to move
    // and the dice as they were.  Nothing is drawn.
    void position(std::initializer_list<Stack> stacks) {
        for (auto& pt : s.match.pos.board) pt = model::point{};
        for (const Stack& st : stacks) {
            s.match.pos.board[st.p].stones = static_cast<short>(st.n);
            s.match.pos.board[st.p].owner = static_cast<short>(st.side);
        }
    }
    model::point& board(int p) { return s.match.pos.board[p]; }

    // Row r from column 5, trailing blanks dropped.
    std::string line(int r) const {
        std::string text = machine.row(r).substr(5);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // A stretch of a row that holds only single-byte glyphs.
    std::string cells(int col, int r, int n) const {
        std::string text;
        for (int c = col; c < col + n; ++c) text += static_cast<char>(machine.ch(c, r));
        return text;
    }

    // The drawn roll (sorted) that the session's generator gives after `steps` more steps; the
    // generator itself is left as it is.
    std::pair<int, int> drawnafter(int steps) const {
        model::random55 r = s.random;
        for (int n = 0; n < steps; ++n) r.rand55();
        int a = r.rolldie();
        r.rand55();
        int b = r.rolldie();
        return {std::min(a, b), std::max(a, b)};
    }
};

// The toss rounds a generator gives after `offset` more steps: each side's rollprompt draws a
// full roll (three steps) and only its first die counts.  The generator is a copy.
inline std::vector<std::pair<int, int>> tossafter(model::random55 r, int offset) {
    for (int n = 0; n < offset; ++n) r.rand55();
    std::vector<std::pair<int, int>> rounds;
    for (int k = 0; k < 12; ++k) {
        int mine = r.rolldie();
        r.rand55();
        r.rand55();
        int yours = r.rolldie();
        r.rand55();
        r.rand55();
        rounds.push_back({mine, yours});
        if (mine != yours) break;
    }
    return rounds;
}

// Advances the generator to the first state whose toss satisfies `want`.
template <class Want>
std::vector<std::pair<int, int>> seektoss(model::random55& r, Want want) {
    for (int offset = 0; offset < 200000; ++offset) {
        auto rounds = tossafter(r, offset);
        if (want(rounds)) {
            for (int n = 0; n < offset; ++n) r.rand55();
            return rounds;
        }
    }
    ADD_FAILURE() << "no such toss in reach";
    return {};
}
