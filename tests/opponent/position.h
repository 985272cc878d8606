// Small positions laid out by hand, the thinker of ME's turn on them, and plans written as text
// so that a test can state the steps it expects in one line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/board.h"
#include "model/position.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "opponent/plan.h"

class OpponentTest : public ::testing::Test {
public:
    // n stones of ME on p, or -n of YOU: {{13, 2}, {7, -1}}.
    struct stack {
        int p, n;
    };

protected:
    // Stones written straight into the board: the rules read nothing else.
    static void put(model::position& pos, int p, int n, int side) {
        pos.board[p].stones = static_cast<short>(n);
        pos.board[p].owner = static_cast<short>(n > 0 ? side : 0);
    }
    static void put(model::position& pos, stack s) {
        put(pos, s.p, s.n < 0 ? -s.n : s.n, s.n < 0 ? model::YOU : model::ME);
    }
    // The stacks on an empty board, ME to move.
    static model::position layout(const std::vector<stack>& stacks) {
        model::position pos;
        for (auto s : stacks) put(pos, s);
        pos.tomove = model::ME;
        return pos;
    }
    // The sides filled up to 15 in their trays, so that no move ends the game by accident.
    static model::position filled(const std::vector<stack>& stacks) {
        model::position pos = layout(stacks);
        put(pos, model::METRAY, 15 - count(pos, model::ME), model::ME);
        put(pos, model::YOUTRAY, 15 - count(pos, model::YOU), model::YOU);
        return pos;
    }
    // The starting position with ME to move, changed as given (0 empties a point).
    static model::position start(const std::vector<stack>& changes = {}) {
        model::position pos = model::startingposition();
        for (auto s : changes) put(pos, s);
        pos.tomove = model::ME;
        return pos;
    }
    static model::position withdice(model::position pos, int d1, int d2) {
        pos.die1 = d1;
        pos.die2 = d2;
        return pos;
    }
    // The thinker at the first move of a fresh pass for ME with these dice: two moves to play,
    // both passes of a doublet still to come, nothing pending.
    static opponent::thinker roll(const model::position& pos, int d1, int d2, int persona = 0) {
        opponent::thinker t = opponent::startturn(withdice(pos, d1, d2), persona, 0);
        t.movesleft = 2;
        t.passes = d1 == d2 ? 2 : 1;
        return t;
    }
    // ME's whole turn with these dice, as the turn sequence starts it (the table filled, the
    // board kept for a retry, one retry allowed), on a thinker that the test can look into
    // afterwards.  A roll blocked from the start is the turn sequence's business, not the
    // computer's, and is not given to it.
    static opponent::thinker myturn(const model::position& pos, int d1, int d2, int persona = 0,
                                    int openingmove = 0) {
        opponent::thinker t = opponent::startturn(withdice(pos, d1, d2), persona, openingmove);
        EXPECT_FALSE(model::allblocked(t.table)) << "a roll blocked from the start";
        opponent::computerturn(t);
        return t;
    }
    static opponent::plan planof(const model::position& pos, int d1, int d2, int persona = 0,
                                 int openingmove = 0) {
        return opponent::chooseplan(withdice(pos, d1, d2), persona, openingmove);
    }

    static int count(const model::position& pos, int side) {
        int n = 0;
        for (const model::point& pt : pos.board)
            if (pt.owner == side) n += pt.stones;
        return n;
    }

    // A step as the tests write it, in the model's numbering: "13/7" for a move, "RETRY Blocked!
    // | I move" with the exclamation and the opener, "BLOCKED".
    static std::string text(const opponent::step& st) {
        switch (st.kind) {
        case opponent::stepkind::MOVE:
            return std::to_string(st.from) + "/" + std::to_string(st.to);
        case opponent::stepkind::RETRY:
            return std::string("RETRY ") + (st.exclamation ? st.exclamation : "(null)") + " | " +
                   (st.opener ? st.opener : "(null)");
        case opponent::stepkind::BLOCKED:
            return "BLOCKED";
        }
        return "?";
    }
    // The steps of a plan, or of the plan a thinker has written so far, in order.
    static std::vector<std::string> steps(const opponent::plan& p) {
        std::vector<std::string> out;
        for (int k = 0; k < p.count; ++k) out.push_back(text(p.steps[k]));
        return out;
    }
    static std::vector<std::string> steps(const opponent::thinker& t) { return steps(t.out); }
};
