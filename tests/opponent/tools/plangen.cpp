// Writes the table of the computer's turns that tests/opponent/plans.table holds: for each
// case the position, the dice, the persona and whether its opening reply may still be played,
// and what the computer did with them: the message row at every pause of the turn, the row at
// its end, the board after it, whether the turn won the game, and a fingerprint of the tones.
//
//   plangen [games per persona] [seed] > tests/opponent/plans.table
//
// The cases are every opening roll of each persona from the starting position (with and
// without its reply), then the computer's turns of games against a player who makes random
// legal moves with random dice.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "display/board.h"
#include "display/prompt.h"
#include "display/render.h"
#include "game/state.h"
#include "game/title.h"
#include "game/turn.h"
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "platform/headless.h"
#include "slat/slat.h"

namespace {

struct Won {
    int winner;
};

// The headless machine, noting the message row whenever the program pauses.
struct Watcher : platform::Headless {
    std::vector<std::string> seen;
    void sleepms(long ms) override {
        seen.push_back(messagerow());
        Headless::sleepms(ms);
    }
    std::string messagerow() const {
        std::string r = row(22);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        return r.size() > 5 ? r.substr(5) : std::string();
    }
};

Watcher machine;
std::mt19937 rng;

int die() { return static_cast<int>(rng() % 6) + 1; }

// The 28 places from YOU's bar to ME's tray, one character each: "." empty, "a" to "o" one
// to fifteen stones of ME, "A" to "O" of YOU.
std::string boardtext() {
    std::string s;
    for (const auto& pt : model::board)
        s += pt.stones == 0 ? '.' : static_cast<char>((pt.owner == model::ME ? 'a' : 'A') + pt.stones - 1);
    return s;
}

std::string fingerprint(const std::vector<platform::Headless::Tone>& tones) {
    unsigned long long h = 1469598103934665603ULL;
    for (const auto& t : tones) {
        for (unsigned v : {t.hz, t.count}) {
            h ^= v;
            h *= 1099511628211ULL;
        }
    }
    char text[48];
    std::snprintf(text, sizeof text, "%zu %016llx", tones.size(), h);
    return text;
}

void wonhook(int winner, int) { throw Won{winner}; }

// One computer turn from the position the board holds now, written as one line.
void record(int persona) {
    const std::string before = boardtext();
    const int d1 = model::die1, d2 = model::die2, opening = opponent::openingmove;
    opponent::persona = persona;
    machine.seen.clear();
    machine.tones.clear();
    display::promptbuf[0] = '\0';
    int winner = 0;
    model::tomove = model::ME;
    try {
        game::playturn();
    } catch (const Won& w) {
        winner = w.winner;
    }
    std::string pauses;
    for (std::size_t i = 0; i < machine.seen.size(); ++i) pauses += (i ? "|" : "") + machine.seen[i];
    std::printf("%d %d %d %d %s\t%s\t%s\t%s\t%d\t%s\n", persona, opening, d1, d2, before.c_str(),
                pauses.c_str(), winner ? display::promptbuf : machine.messagerow().c_str(),
                boardtext().c_str(), winner, fingerprint(machine.tones).c_str());
    if (winner) throw Won{winner};
}

// The player's random legal moves for the dice the model holds.
void randomturn() {
    model::tomove = model::YOU;
    model::usedrow = model::NOMOVE;
    model::movesleft = model::die1 == model::die2 ? 4 : 2;
    opponent::openingmove = 0;
    while (model::movesleft > 0) {
        model::computemoves();
        std::vector<std::pair<int, int>> choices;
        for (int row = 0; row < 2; ++row)
            for (int from = 0; from < model::POINTS; ++from)
                if (model::movetable[row][from] != model::NOMOVE) choices.push_back({row, from});
        if (choices.empty()) break;
        auto [row, from] = choices[rng() % choices.size()];
        model::applymove(from, model::movetable[row][from]);
        if (model::movesleft < 2) model::usedrow = row;
    }
}

void rolldice() {
    int a = die(), b = die();
    model::die1 = model::smaller(a, b);
    model::die2 = model::larger(a, b);
}

void playgame(int persona) {
    display::setupgame();
    opponent::openingmove = 1;
    int first = die(), second;
    do second = die();
    while (second == first);
    int side = rng() % 2 ? model::ME : model::YOU;
    model::die1 = model::larger(first, second);
    model::die2 = model::smaller(first, second);
    if (side == model::ME && die() == 6) model::die1 = model::die2 = die();
    try {
        for (int turn = 0; turn < 3000; ++turn) {
            if (side == model::ME)
                record(persona);
            else
                randomturn();
            side = model::otherside(side);
            rolldice();
        }
    } catch (const Won&) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 10;
    rng.seed(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 17);
    platform::install(&machine, &machine);
    slat::resetlibrary();
    game::resetgame();
    slat::initscreen(3);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    model::setcoordinates();
    display::drawframe(game::banner);
    slat::tone = 1;
    model::setwinhook(wonhook);

    for (int persona = 0; persona < opponent::personacount; ++persona)
        for (int opening = 1; opening >= 0; --opening)
            for (int high = 1; high <= 6; ++high)
                for (int low = 1; low <= high; ++low) {
                    display::setupgame();
                    opponent::openingmove = opening;
                    // The opening toss leaves the larger die first; a doublet is the
                    // player's own dice for the computer's first turn.
                    model::die1 = high;
                    model::die2 = low;
                    record(persona);
                }
    for (int g = 0; g < games; ++g)
        for (int persona = 0; persona < opponent::personacount; ++persona) playgame(persona);
    platform::install(nullptr, nullptr);
    return 0;
}
