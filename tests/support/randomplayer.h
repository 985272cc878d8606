// A player for whatever the screen asks, on the headless machine: keys made up as the screen
// asks for them, legal moves of the session's position for the player's turn.  Shared by the
// kill test of the save and the tool that records random games for GNU Backgammon.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/session.h"
#include "model/board.h"
#include "model/rules.h"
#include "platform/headless.h"
#include "slat/slat.h"

namespace testsupport {

// A player for whatever the screen asks: the menu's Play and now and then another command,
// the dice rolled, a legal move of the session's typed, the cube answered, the questions of
// the start answered.  Keys arrive after a few idle polls, as a person's would.
class randomplayer : public platform::Headless {
public:
    // `budget`: the keys to make before the player stops (the script runs out).
    randomplayer(unsigned seed, const game::session& s, int budget = 20000)
        : platform::Headless(platform::MODECOLOUR), rng(seed), played(s), keysleft(budget) {}

    bool keyready() override {
        if (!platform::Headless::keyready() && pending() == 0) think();
        return platform::Headless::keyready();
    }
    long waitforkey(long maxus) override {
        if (pending() == 0 && !platform::Headless::keyready()) think();
        return platform::Headless::waitforkey(maxus);
    }
    int readkey() override {
        if (pending() == 0 && !platform::Headless::keyready()) think();
        return platform::Headless::readkey();
    }

private:
    std::mt19937 rng;
    const game::session& played;
    int keysleft;

    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    bool shows(const char* text) const {
        for (int r : {22, 23}) {
            const std::string line = row(r);
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    bool anywhere(const char* what) const { return text().find(what) != std::string::npos; }
    void type(const std::string& keys) {
        for (char c : keys) key(static_cast<unsigned char>(c), below(40));
    }

    // A legal single move of the player's in the session's position, as typed.
    std::string legalmove() {
        const model::position& pos = played.match.pos;
        const model::movetable table = model::computemoves(pos, played.turn.usedrow);
        std::vector<std::pair<int, int>> moves;
        for (int row = 0; row < 2; ++row)
            for (int from = 0; from < model::POINTS; ++from)
                if (table.to[row][from] != model::NOMOVE) moves.push_back({from, table.to[row][from]});
        if (moves.empty()) return "13\r";
        auto [from, to] = moves[below(static_cast<int>(moves.size()))];
        auto name = [](int p) { return p == model::YOUBAR ? std::string("bar") : p == model::YOUTRAY ? std::string("home") : std::to_string(25 - p); };
        return name(from) + "\r" + name(to) + "\r";
    }

    void think() {
        // Out of keys: the script ends, as a player who walks away.
        if (--keysleft < 0) return;
        if (anywhere("Do you want to read")) return type("n");
        if (anywhere("*** Go on with") && !anywhere("Select:")) return type(below(10) ? "y" : "n");
        if (anywhere("Who will be your opponent?")) return type(std::string(1, "NDK"[below(3)]));
        if (anywhere("(Hit any key to continue)")) return type(" ");
        if (shows("Hit ESC to resume play")) return key(slat::KEYESC, below(40));
        if (shows("All ok?")) return type(below(8) ? "y" : "n");
        if (shows("Move from?")) return type(legalmove());
        if (shows("Is it my")) return type(below(2) ? "m" : "y");
        if (shows("All Ok?")) return type("y");   // the typed dice, on the row of First? and Second?
        if (shows("First?") || shows("Second?")) return type(std::string(1, static_cast<char>('1' + below(6))));
        // Asked on the message row, the question row cleared: what a row above says may be stale.
        if (shows("Will you accept the cube")) return type(below(3) ? "y" : "n");
        if (shows("You Roll:")) {
            const int r = below(100);
            if (r < 88) return type(" ");
            if (r < 95) return type("d");
            if (r < 96) return type("q");   // resigns
            return key(slat::KEYESC, below(40));
        }
        if (shows("Move a Stone From?")) return key(slat::KEYESC, below(40));
        if (shows("A match to how many points")) return type(std::string(below(2) ? "0" : "3") + "\r");
        if (shows("Select:") || shows("Your pleasure?")) {
            const int r = below(100);
            if (r < 80) return type("p");
            return type(std::string(1, "RSCTXZNUMO"[below(10)]));
        }
        type(" ");
    }
};

}  // namespace testsupport
