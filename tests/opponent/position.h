// A board drawn and empty, and small helpers to lay out a position and a roll for ME.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "display/render.h"
#include "game/board.h"
#include "game/rules.h"
#include "game/state.h"
#include "game/turn.h"
#include "opponent/opponent.h"
#include "support/gamefixture.h"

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

class OpponentTest : public GameTest {
protected:
    Watcher watch;
    void SetUp() override {
        GameTest::SetUp();
        platform::install(&watch, &watch);
        slat::resetlibrary();
        game::resetgame();
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
        game::setcoordinates();
        display::drawframe(game::greetings[3]);
        game::persona = 0;
        game::openingmove = 0;
        slat::tone = 1;
    }

    // Stones written straight into the table: the rules read nothing else.
    static void put(int p, int n, int side) {
        game::board[p].stones = static_cast<short>(n);
        game::board[p].owner = static_cast<short>(n > 0 ? side : 0);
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
        for (auto s : stacks) put(s.p, s.n < 0 ? -s.n : s.n, s.n < 0 ? game::YOU : game::ME);
    }
    // Sides filled up to 15 in their trays, so that no move ends the game by accident.
    static void filltrays() {
        int mine = 0, yours = 0;
        for (int p = 0; p < 26; ++p) {
            if (game::board[p].owner == game::ME) mine += game::board[p].stones;
            if (game::board[p].owner == game::YOU) yours += game::board[p].stones;
        }
        put(27, 15 - mine, game::ME);
        put(26, 15 - yours, game::YOU);
    }
    // The first move of a fresh pass for ME with these dice.
    static void roll(int d1, int d2) {
        game::tomove = game::ME;
        game::die1 = d1;
        game::die2 = d2;
        game::usedrow = game::NOMOVE;
        game::movesleft = 2;
        game::passes = d1 == d2 ? 2 : 1;
        opponent::clearpending();
        game::promptbuf[0] = '\0';
        game::computemoves();
    }
    static int stones(int p) { return game::board[p].stones; }
    static int owner(int p) { return game::board[p].owner; }

    // The prompt line as the player sees it, trailing blanks removed.
    std::string promptline() {
        std::string r = watch.row(22);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        return r.size() > 5 ? r.substr(5) : std::string();
    }
};
