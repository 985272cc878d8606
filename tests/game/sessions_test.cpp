// Sessions as values: two sessions played side by side on the one screen from the same start
// stay identical step for step, one whose generator starts elsewhere does not, and a change
// to one session (its position, its settings, its generator) leaves every other as it was.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "display/looks.h"
#include "display/prompt.h"
#include "display/render.h"
#include "game/dice.h"
#include "game/session.h"
#include "game/table.h"
#include "game/turn.h"
#include "model/board.h"
#include "model/rules.h"
#include "platform/headless.h"
#include "support/fixtures.h"

namespace {

using game::flow;
using game::session;
using model::ME;
using model::YOU;

// A player at the table: asked for a key when the game waits and none is typed yet, it reads
// the question on the screen and types its answer for the session it plays, choosing among
// the legal moves and the answers that make sense, with a pause of its own before each key.
class Player {
public:
    explicit Player(unsigned seed) : rng(seed) {}

    void answer(platform::Headless& m, const session& s) {
        const std::string question = text(m, display::QUESTIONROW);
        const std::string message = text(m, display::MESSAGEROW);
        if (message.find("Will you accept the cube") != std::string::npos) {
            type(m, chance(3) ? "n" : "y");
        } else if (starts(question, "Hit ESC to resume play")) {
            m.key(slat::KEYESC, pause());
        } else if (starts(question, "You Roll:")) {
            // Now and then a peek or a double before the roll.
            type(m, chance(12) ? "p" : chance(12) ? "d" : " ");
        } else if (starts(question, "Move from?")) {
            typemove(m, s);
        } else if (starts(question, "All ok?")) {
            type(m, chance(8) ? "n" : "y");
        } else {
            ADD_FAILURE() << "the player does not know what to answer: \"" << question << "\" / \""
                          << message << "\"";
            throw platform::ScriptExhausted();
        }
    }

private:
    std::mt19937 rng;

    static std::string text(const platform::Headless& m, int row) {
        std::string t = m.row(row).substr(display::PROMPTCOL);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
    static bool starts(const std::string& t, const char* head) { return t.rfind(head, 0) == 0; }
    bool chance(unsigned n) { return rng() % n == 0; }
    int pause() { return static_cast<int>(rng() % 6); }
    void type(platform::Headless& m, const std::string& keys) {
        for (char c : keys) m.key(static_cast<unsigned char>(c), pause());
    }
    // A legal move of the dice left, in the player's words: the point numbers, BAR, HOME.
    void typemove(platform::Headless& m, const session& s) {
        const model::movetable table = model::computemoves(s.match.pos, s.turn.usedrow);
        std::vector<std::pair<int, int>> moves;
        for (int row = 0; row < 2; ++row)
            for (int from = 0; from < model::POINTS; ++from)
                if (table.to[row][from] != model::NOMOVE)
                    moves.push_back({from, table.to[row][from]});
        ASSERT_FALSE(moves.empty()) << "asked for a move with none to make";
        const auto [from, to] = moves[rng() % moves.size()];
        type(m, (from == model::YOUBAR ? std::string("bar") : std::to_string(25 - from)) + "\r");
        type(m, (to == model::YOUTRAY ? std::string("home") : std::to_string(25 - to)) + "\r");
    }
};

// The headless machine with the player of the session now at the table.
struct Table : platform::Headless {
    Player* player = nullptr;
    const session* playing = nullptr;
    long waitforkey(long maxus) override {
        if (pending() == 0 && player) player->answer(*this, *playing);
        return Headless::waitforkey(maxus);
    }
};

// A session and its player, and how far they have come.
struct Seat {
    session s;
    Player player;
    int games = 0;
    int steps = 0;
    explicit Seat(unsigned seed) : player(seed) { s.set.persona = 1; }
};

class SessionsTest : public StartedTestOn<Table> {
protected:
    Table& table = machine;
    void SetUp() override {
        StartedTestOn::SetUp();
        display::drawframe("");
    }

    // A new game set up as the command menu sets one up.
    static void newgame(session& s) {
        s.openingmove = 1;
        game::setupgame(s);
        s.gameon = 1;
    }
    // One step of play for the seat, its player at the table; a game over is followed by the
    // next game's set-up.
    flow step(Seat& seat) {
        table.player = &seat.player;
        table.playing = &seat.s;
        if (seat.steps++ == 0) newgame(seat.s);
        const flow f = game::playstep(seat.s);
        if (f == flow::OVER) {
            ++seat.games;
            newgame(seat.s);
        }
        table.player = nullptr;
        return f;
    }
};

constexpr int GAMES = 3;
constexpr int MAXSTEPS = 20000;

TEST_F(SessionsTest, TwoSessionsPlayedSideBySideFromTheSameSeedStayIdentical) {
    Seat a(7), b(7), c(7);
    // The third starts its generator one step further on: everything else is the same.
    c.s.random.rand55();
    bool cdiffered = false;
    for (int n = 0; a.games < GAMES && n < MAXSTEPS; ++n) {
        const flow fa = step(a);
        const flow fb = step(b);
        ASSERT_EQ(fa, fb) << "step " << n;
        ASSERT_TRUE(a.s == b.s) << "step " << n << ": the sessions parted";
        ASSERT_NE(fa, flow::LEFT) << "step " << n << ": the player never presses Esc in play";
        if (c.games < GAMES) {
            step(c);
            cdiffered = cdiffered || !(c.s.match == a.s.match);
        }
    }
    ASSERT_EQ(a.games, GAMES) << "the games did not end";
    EXPECT_EQ(b.games, GAMES);
    EXPECT_TRUE(a.s == b.s);
    EXPECT_EQ(a.s.record, b.s.record);
    // The games were games: moves of both sides, rolls and wins on the record.
    int moves[3] = {0, 0, 0}, wins = 0;
    for (const model::event& e : a.s.record) {
        if (e.kind == model::eventkind::MOVE) ++moves[e.side];
        wins += e.kind == model::eventkind::WIN;
    }
    EXPECT_GT(moves[ME], 20);
    EXPECT_GT(moves[YOU], 20);
    EXPECT_EQ(wins, GAMES);
    EXPECT_GT(a.s.match.myscore + a.s.match.yourscore, 0);
    // Another start of the generator plays other games, and the comparison says so.
    EXPECT_TRUE(cdiffered);
    EXPECT_FALSE(c.s == a.s);
    EXPECT_NE(c.s.record, a.s.record);
}

// A session some way into a game: a board, a score, a cube, a record and a generator that has
// moved.
session underway() {
    session s;
    s.set.persona = 1;
    game::setupgame(s);
    s.match.pos.tomove = ME;
    game::rolldice(s);
    game::playmove(s, 13, 10);
    s.match.myscore = 3;
    s.match.cubevalue = 2;
    s.match.cubeowner = YOU;
    s.step = game::phase::MOVE;
    return s;
}

TEST_F(SessionsTest, ChangingOneSessionLeavesAnotherUntouched) {
    const session a = underway();
    ASSERT_TRUE(underway() == a) << "the same steps make the same session";
    struct Change {
        const char* what;
        std::function<void(session&)> apply;
    };
    const std::vector<Change> changes = {
        {"a point set", [](session& b) { game::setpoint(b, 13, 2, ME); }},
        {"a stone moved",
         [](session& b) {
             b.match.pos.tomove = YOU;
             game::playmove(b, 1, 4);
         }},
        {"a new game set up", [](session& b) { game::setupgame(b); }},
        {"the dice rolled", [](session& b) { game::rolldice(b); }},
        {"the generator stepped", [](session& b) { b.random.rand55(); }},
        {"the cube", [](session& b) { b.match.cubeowner = ME; }},
        {"the score", [](session& b) { b.match.yourscore = 1; }},
        {"the persona", [](session& b) { b.set.persona = 2; }},
        {"expert mode", [](session& b) { b.set.expert = 1; }},
        {"the player's own dice", [](session& b) { b.set.yourdice = 1; }},
        {"the tone", [](session& b) { b.set.tone = 0; }},
        {"the board reversed", [](session& b) { display::reverseboard(b.set.looks); }},
        {"the glyphs swapped", [](session& b) { display::swapglyphs(b.set.looks); }},
        {"the pip counts hidden", [](session& b) { b.set.looks.showpips = 0; }},
        {"the colours kept",
         [](session& b) {
             b.set.colourschosen = true;
             b.set.colours[2] = 0x4F;
         }},
        {"the record", [](session& b) { b.record.push_back({model::eventkind::RESIGN, YOU}); }},
        {"the turn in progress", [](session& b) { b.turn.movesleft = 3; }},
        {"the position a turn goes back to", [](session& b) { b.turn.saved.board[3] = {2, ME}; }},
        {"the phase", [](session& b) { b.step = game::phase::ROLL; }},
        {"the menu line", [](session& b) { b.secondmenu = 1; }},
        {"Arrange", [](session& b) { b.arranging = 1; }},
        {"the opening reply", [](session& b) { b.openingmove = 0; }},
    };
    for (const Change& c : changes) {
        session b = a;
        ASSERT_TRUE(b == a) << c.what;
        c.apply(b);
        EXPECT_FALSE(b == a) << c.what << ": the change does not show";
        EXPECT_TRUE(a == underway()) << c.what << ": the other session changed with it";
    }
}

// A session played on while its copy waits: the copy is where it was, and played the same way
// it comes to the same place.
TEST_F(SessionsTest, ACopyWaitsWhileItsSessionPlaysOn) {
    Seat a(3);
    for (int n = 0; n < 40; ++n) ASSERT_NE(step(a), flow::LEFT);
    const session paused = a.s;
    Seat b(3);
    b.s = paused;
    b.steps = a.steps;
    // The copy's player must make the choices a's made from here: both players start over.
    a.player = Player(11);
    b.player = Player(11);
    for (int n = 0; n < 60; ++n) ASSERT_NE(step(a), flow::LEFT);
    EXPECT_TRUE(b.s == paused) << "the copy moved with the session it was made from";
    EXPECT_FALSE(a.s == paused);
    for (int n = 0; n < 60; ++n) ASSERT_NE(step(b), flow::LEFT);
    EXPECT_TRUE(b.s == a.s);
}

}  // namespace
