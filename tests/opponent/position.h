// A board drawn and empty, and small helpers to lay out a position and a roll for ME.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "display/board.h"
#include "display/prompt.h"
#include "display/render.h"
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "support/fixtures.h"

// The test machine, also keeping what the prompt line showed whenever the program paused:
// a message shown during a delay and then overwritten is still there to compare.
struct Watcher : platform::Headless {
    std::vector<std::string> seen;
    void sleepms(long ms) override {
        std::string r = row(22);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        seen.push_back(r.size() > 5 ? r.substr(5) : std::string());
        Headless::sleepms(ms);
    }
};

class OpponentTest : public LayerTest<opponent::resetopponent> {
protected:
    Watcher watch;
    void SetUp() override {
        LayerTest::SetUp();
        platform::install(&watch, &watch);
        slat::resetlibrary();
        opponent::resetopponent();
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
        model::setcoordinates();
        display::drawframe("");
        opponent::persona = 0;
        opponent::openingmove = 0;
        slat::tone = 1;
    }

    // Stones written straight into the table: the rules read nothing else.
    static void put(int p, int n, int side) {
        model::board[p].stones = static_cast<short>(n);
        model::board[p].owner = static_cast<short>(n > 0 ? side : 0);
    }
    static void empty() {
        for (int p = 0; p < 28; ++p) put(p, 0, 0);
    }
public:
    // n stones of ME on p, or -n of YOU: {{13, 2}, {7, -1}}.
    struct stack {
        int p, n;
    };

protected:
    static void layout(const std::vector<stack>& stacks) {
        empty();
        for (auto s : stacks) put(s.p, s.n < 0 ? -s.n : s.n, s.n < 0 ? model::YOU : model::ME);
    }
    // Sides filled up to 15 in their trays, so that no move ends the game by accident.
    static void filltrays() {
        int mine = 0, yours = 0;
        for (int p = 0; p < 26; ++p) {
            if (model::board[p].owner == model::ME) mine += model::board[p].stones;
            if (model::board[p].owner == model::YOU) yours += model::board[p].stones;
        }
        put(27, 15 - mine, model::ME);
        put(26, 15 - yours, model::YOU);
    }
    // The first move of a fresh pass for ME with these dice.
    static void roll(int d1, int d2) {
        model::tomove = model::ME;
        model::die1 = d1;
        model::die2 = d2;
        model::usedrow = model::NOMOVE;
        model::movesleft = 2;
        opponent::passes = d1 == d2 ? 2 : 1;
        opponent::clearpending();
        display::promptbuf[0] = '\0';
        model::computemoves();
    }
    // ME's turn with the dice the board model holds, started as the turn sequence starts it: the
    // table filled, the board saved for a retry, one retry allowed.  A roll that is blocked
    // from the start is the turn sequence's own business, not the computer's.
    static void myturn() {
        model::tomove = model::ME;
        model::usedrow = model::NOMOVE;
        model::movesleft = model::die1 == model::die2 ? 4 : 2;
        model::computemoves();
        model::saveboard();
        opponent::mayretry = 1;
        if (!model::allblocked()) opponent::computerturn();
    }
    static int stones(int p) { return model::board[p].stones; }
    static int owner(int p) { return model::board[p].owner; }

    // The prompt line as the player sees it, trailing blanks removed.
    std::string promptline() {
        std::string r = watch.row(22);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        return r.size() > 5 ? r.substr(5) : std::string();
    }
};
