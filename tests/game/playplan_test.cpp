// The computer's plan as the game plays it out: each move chirped, drawn and written on the
// message row in the player's numbering, a retry's exclamation held for a pause between two
// jingles, a block, a hit's jingle, a win; and the board on the screen as the match ends up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/prompt.h"
#include "display/render.h"
#include "game/session.h"
#include "game/table.h"
#include "game/turn.h"
#include "model/board.h"
#include "opponent/persona.h"
#include "opponent/plan.h"
#include "platform/headless.h"
#include "slat/slat.h"
#include "support/fixtures.h"

namespace {

using model::ME;
using model::YOU;
using Tones = std::vector<platform::Headless::Tone>;

// The game's fixture (a session of its own on the started library), on a machine that watches
// the pauses; the frame drawn, DRAVELIN chosen, tones on.
class PlayPlanTest : public StartedTestOn<Watcher> {
public:
    // n stones of ME on p, or -n of YOU.
    struct stack {
        int p, n;
    };

protected:
    Watcher& watch = machine;
    game::session s;

    void SetUp() override {
        StartedTestOn::SetUp();
        display::drawframe("");
        s.set.persona = 0;
        settone(1);
    }
    void settone(int on) {
        s.set.tone = on;
        slat::tone = on;
    }

    // The stacks, the trays filled up to 15 so that no move ends the game by accident.
    static model::position filled(const std::vector<stack>& stacks) {
        model::position pos;
        int mine = 0, yours = 0;
        for (auto st : stacks) {
            model::setpoint(pos, st.p, st.n < 0 ? -st.n : st.n, st.n < 0 ? YOU : ME);
            (st.n < 0 ? yours : mine) += st.n < 0 ? -st.n : st.n;
        }
        model::setpoint(pos, model::METRAY, 15 - mine, ME);
        model::setpoint(pos, model::YOUTRAY, 15 - yours, YOU);
        return pos;
    }

    // The session at the start of ME's turn on pos with these dice, as playturn leaves it for
    // the computer (the position kept for a retry), and the board on the screen.
    void myturnon(model::position pos, int d1, int d2) {
        pos.tomove = ME;
        pos.die1 = d1;
        pos.die2 = d2;
        s.match.pos = pos;
        s.turn.saved = pos;
        s.turn.movesleft = s.turn.savedmoves = d1 == d2 ? 4 : 2;
        s.turn.usedrow = model::NOMOVE;
        game::redrawboard(s);
        watch.tones.clear();
        watch.seen.clear();
    }
    // ME's turn on pos: the computer's plan, played out on the session.
    opponent::plan playon(const model::position& pos, int d1, int d2) {
        myturnon(pos, d1, d2);
        const opponent::plan p = opponent::chooseplan(s.match.pos, s.set.persona, 0);
        EXPECT_EQ(game::playplan(s, p), game::flow::ON);
        return p;
    }
    // A plan of moves only, as the test writes it.
    static opponent::plan movesplan(std::initializer_list<std::pair<int, int>> moves) {
        opponent::plan p;
        for (auto [from, to] : moves) p.steps[p.count++] = {opponent::stepkind::MOVE, from, to};
        return p;
    }

    std::string messagerow() const { return watch.messagerow(); }

    // The board on the screen is the match as it stands: drawing it afresh changes no cell.
    void expectboardshown() {
        const std::string shown = watch.text();
        game::redrawboard(s);
        EXPECT_EQ(watch.text(), shown) << "the screen was not the board of the match";
    }

    // The tones of one persona's jingle, as the speaker plays them.
    Tones jingleof(int persona) {
        const std::size_t before = watch.tones.size();
        const int was = s.set.persona, tone = slat::tone;
        s.set.persona = persona;
        slat::tone = 1;
        game::jingle(s);
        s.set.persona = was;
        slat::tone = tone;
        Tones t(watch.tones.begin() + static_cast<long>(before), watch.tones.end());
        watch.tones.resize(before);
        return t;
    }
    // How often `part` occurs in `whole`, and whether two of the occurrences are adjacent.
    static int occurrences(const Tones& whole, const Tones& part, bool* adjacent = nullptr) {
        int n = 0;
        std::size_t last = 0;
        bool back = false;
        for (std::size_t i = 0; i + part.size() <= whole.size(); ++i)
            if (std::equal(part.begin(), part.end(), whole.begin() + static_cast<long>(i))) {
                if (n > 0 && i == last + part.size()) back = true;
                last = i;
                ++n;
            }
        if (adjacent) *adjacent = back;
        return n;
    }
};

// One stone on 8, one on 2, you holding 1: with a 2 first, 8/6 leaves the 5 unplayable; with
// the 5 first, 8/3 and then the 2 bears the stone on 2 off.
const std::vector<PlayPlanTest::stack> retryposition = {{8, 1}, {2, 1}, {1, -2}, {23, -13}};
// Without the stone on 2 the 2 cannot be played after 8/3 either.
const std::vector<PlayPlanTest::stack> blockposition = {{8, 1}, {1, -2}, {23, -13}};

TEST_F(PlayPlanTest, ABlockedSecondDieIsRetriedOnceWithTheOtherDieFirst) {
    struct Case {
        int persona;
        const char* during;
        const char* after;
    };
    const Case cases[] = {
        {0, "I move 17 to 19... Blocked!", "I move 17 to 22, 23 to Home."},
        {1, "I move 17 to 19... Well, no!", "Let's try 17 to 22, 23 to Home."},
        {2, "I move 17 to 19... Gromf!", "Move is 17 to 22, 23 to Home."},
    };
    for (const auto& c : cases) {
        for (int tone = 1; tone >= 0; --tone) {
            SCOPED_TRACE(std::string(c.after) + (tone ? " with tones" : " silent"));
            s = game::session{};
            s.set.persona = c.persona;
            const Tones jingle = jingleof(c.persona);
            settone(tone);
            const opponent::plan p = playon(filled(retryposition), 2, 5);
            ASSERT_FALSE(watch.seen.empty()) << "the exclamation stays a while";
            EXPECT_EQ(watch.seen.front(), c.during);
            EXPECT_EQ(messagerow(), c.after);
            bool adjacent = false;
            EXPECT_EQ(occurrences(watch.tones, jingle, &adjacent), tone ? 2 : 0);
            if (tone) {
                EXPECT_TRUE(adjacent) << "the jingle plays twice in a row";
            } else {
                EXPECT_TRUE(watch.tones.empty());
            }
            // The match is the plan's position after, the dice exchanged, and so is the screen.
            EXPECT_EQ(s.match.pos, p.after);
            EXPECT_EQ(s.match.pos.board[model::METRAY].stones, 14);
            EXPECT_EQ(s.match.pos.board[3].stones, 1);
            EXPECT_EQ(s.match.pos.board[6].stones, 0);
            EXPECT_EQ(s.match.pos.die1, 5);
            expectboardshown();
            const model::record played = {{model::eventkind::MOVE, ME, 8, 6},
                                          {model::eventkind::TAKEBACK, ME},
                                          {model::eventkind::MOVE, ME, 8, 3},
                                          {model::eventkind::MOVE, ME, 2, model::METRAY}};
            EXPECT_EQ(s.record, played);
        }
    }
}

TEST_F(PlayPlanTest, TheRetryPutsBackEveryHitOfTheTurn) {
    // 13/10 hits with the 3, and the 6 from 10 finds 4 held: the retry takes the hit back, on
    // the board and on the screen.  With the 6 first, 13/7, the 3 finds 4 held again.
    settone(0);
    playon(filled({{13, 1}, {10, -1}, {4, -2}, {1, -2}, {23, -10}}), 3, 6);
    EXPECT_EQ(s.match.pos.board[model::YOUBAR].stones, 0)
        << "the stone hit before the retry is back on its point";
    EXPECT_EQ(s.match.pos.board[10].owner, YOU);
    EXPECT_EQ(s.match.pos.board[13].stones, 0);
    EXPECT_EQ(s.match.pos.board[7].owner, ME);
    EXPECT_EQ(messagerow(), "I move 12 to 18, and now I'm blocked.");
    expectboardshown();
}

TEST_F(PlayPlanTest, ASecondBlockEndsTheTurnWithTheOpener) {
    const char* lines[] = {
        "I move 17 to 22, and now I'm blocked.",
        "Let's try 17 to 22, and now I'm blocked.",
        "Move is 17 to 22, and now I'm blocked.",
    };
    for (int persona = 0; persona < 3; ++persona) {
        s = game::session{};
        s.set.persona = persona;
        const Tones jingle = jingleof(persona);
        playon(filled(blockposition), 2, 5);
        EXPECT_EQ(messagerow(), lines[persona]);
        EXPECT_EQ(occurrences(watch.tones, jingle), 2) << "only the retry jingles";
        EXPECT_EQ(s.match.pos.board[3].stones, 1);
        EXPECT_EQ(s.turn.movesleft, 0);
        expectboardshown();
    }
}

TEST_F(PlayPlanTest, ADoubletBlockedPartWayIsNeverRetried) {
    // A lone stone on 9 walks down in 2s until it meets your point.
    struct Case {
        int yourpoint, moves;
        const char* line;
    };
    const Case cases[] = {
        {5, 1, "I move 16 to 18, and now I'm blocked."},
        {3, 2, "I move 16 to 18, 18 to 20, and now I'm blocked."},
        {1, 3, "I move 16 to 18, 18 to 20, 20 to 22, and now I'm blocked."},
    };
    for (const auto& c : cases) {
        playon(filled({{9, 1}, {c.yourpoint, -2}, {23, -13}}), 2, 2);
        EXPECT_EQ(messagerow(), c.line);
        EXPECT_TRUE(watch.seen.empty()) << c.line << ": no exclamation, no pause";
        EXPECT_EQ(watch.tones.size(), 12u * c.moves) << c.line << ": the chirps and nothing else";
        EXPECT_EQ(s.match.pos.board[9 - 2 * c.moves].stones, 1) << c.line;
    }
}

TEST_F(PlayPlanTest, ADoubletEntersBothStonesThenWalksToABlot) {
    settone(0);
    playon(filled({{25, 2}, {13, 2}, {23, -1}, {9, -1}, {1, -2}}), 2, 2);
    EXPECT_EQ(messagerow(), "I move Bar to 2, Bar to 2, 12 to 14, 14 to 16.");
    EXPECT_EQ(s.match.pos.board[model::YOUBAR].stones, 2);
    expectboardshown();
}

TEST_F(PlayPlanTest, EachMoveIsChirpedAroundAndWritten) {
    myturnon(filled({{25, 1}, {13, 2}, {1, -2}}), 6, 6);
    game::playplan(s, movesplan({{25, 19}, {13, 7}}));
    EXPECT_EQ(messagerow(), "I move Bar to 6, 12 to 18.");
    // chirplow before, chirphigh after each move: 392, ..., then 466, ...
    ASSERT_EQ(watch.tones.size(), 24u);
    EXPECT_EQ(watch.tones[0].hz, 392u);
    EXPECT_EQ(watch.tones[6].hz, 466u);
    EXPECT_EQ(watch.tones[11].hz, 1865u);
    EXPECT_EQ(watch.tones[12].hz, 392u);
    EXPECT_EQ(watch.tones[18].hz, 466u);
    EXPECT_EQ(s.match.pos.board[19].owner, ME);
    EXPECT_EQ(s.match.pos.board[13].stones, 1);
    expectboardshown();
    settone(0);
    myturnon(filled({{25, 1}, {13, 2}, {1, -2}}), 6, 6);
    game::playplan(s, movesplan({{25, 19}, {13, 7}}));
    EXPECT_TRUE(watch.tones.empty()) << "no chirps with tones off";
}

TEST_F(PlayPlanTest, MovesAreWrittenInThePlayersNumbering) {
    const struct {
        int from, to;
        const char* line;
    } cases[] = {{3, 27, "I move 22 to Home."}, {25, 22, "I move Bar to 3."},
                 {24, 18, "I move 1 to 7."}};
    for (const auto& c : cases) {
        myturnon(filled({{c.from, 2}, {20, -2}}), 1, 2);
        game::playplan(s, movesplan({{c.from, c.to}}));
        EXPECT_EQ(messagerow(), c.line);
    }
}

// The move line is cut where its buffer ends, however long a turn's moves make it.
TEST_F(PlayPlanTest, TheMoveLineNeverOverrunsItsBuffer) {
    using display::PROMPTBYTES;
    display::promptline line;
    const std::string start(PROMPTBYTES - 5, 'x');
    line.set(start.c_str());
    for (int n = 0; n < 10; ++n) line.append(" 1 to 7,");
    EXPECT_EQ(std::strlen(line.text()), std::size_t(PROMPTBYTES - 1));
    EXPECT_EQ(std::string(line.text()).substr(PROMPTBYTES - 5), " 1 t");
}

TEST_F(PlayPlanTest, AHitPlaysThePersonasJingle) {
    for (int persona = 0; persona < 3; ++persona)
        for (int tone = 1; tone >= 0; --tone) {
            SCOPED_TRACE(std::to_string(persona) + (tone ? " with tones" : " silent"));
            s = game::session{};
            s.set.persona = persona;
            const Tones jingle = jingleof(persona);
            settone(tone);
            // The computer's hit: between the chirps of its move.
            myturnon(filled({{12, 1}, {10, -1}, {1, -1}}), 2, 5);
            game::playplan(s, movesplan({{12, 10}}));
            EXPECT_EQ(s.match.pos.board[model::YOUBAR].stones, 1);
            EXPECT_EQ(s.match.pos.board[model::YOUBAR].owner, YOU);
            EXPECT_EQ(s.match.pos.board[12].stones, 0);
            expectboardshown();
            if (tone) {
                ASSERT_EQ(watch.tones.size(), 12 + jingle.size());
                EXPECT_EQ(Tones(watch.tones.begin() + 6, watch.tones.end() - 6), jingle);
            } else {
                EXPECT_TRUE(watch.tones.empty());
            }

            // The player's hit, made as every move of the human is.
            myturnon(filled({{10, 1}, {8, -2}, {25, 1}}), 2, 5);
            s.match.pos.tomove = YOU;
            const model::moveresult r = game::playmove(s, 8, 10);
            EXPECT_TRUE(r.hit);
            EXPECT_EQ(s.match.pos.board[10].owner, YOU);
            EXPECT_EQ(s.match.pos.board[model::MEBAR].stones, 2);
            expectboardshown();
            EXPECT_EQ(watch.tones, tone ? jingle : Tones{});
        }
}

TEST_F(PlayPlanTest, TheJingleIsTheChosenPersonasAndRisingBeforeAChoice) {
    const Tones fall = {{392, 4000}, {440, 2000}, {294, 2000}};
    const Tones rise = {{587, 2000}, {784, 4000}, {880, 2000}};
    struct Case {
        int persona;
        std::size_t notes;
        Tones first;   // the first three notes
    } cases[] = {{0, 3, fall},
                 {1, 3, rise},
                 {2, 19, {{46, 250}, {185, 600}, {740, 350}}},
                 {opponent::NOPERSONA, 3, rise},
                 {opponent::personacount, 3, rise},
                 {-7, 3, rise}};
    for (const Case& c : cases) {
        s.set.persona = c.persona;
        watch.tones.clear();
        settone(1);
        game::jingle(s);
        ASSERT_EQ(watch.tones.size(), c.notes) << c.persona;
        EXPECT_EQ(Tones(watch.tones.begin(), watch.tones.begin() + 3), c.first) << c.persona;
        watch.tones.clear();
        settone(0);
        game::jingle(s);
        EXPECT_TRUE(watch.tones.empty()) << c.persona << " with tone off";
    }
}

// The opening reply is the computer's on its first turn of a game only: the plan spends it,
// and the game's next computer turn plays by the rules.
TEST_F(PlayPlanTest, NoReplyOnTheComputersSecondTurnOfTheGame) {
    settone(0);
    game::setupgame(s);
    s.match.pos.tomove = ME;
    s.match.pos.die1 = 1;
    s.match.pos.die2 = 6;
    ASSERT_EQ(s.openingmove, 1);
    EXPECT_EQ(game::playturn(s), game::flow::ON);
    EXPECT_EQ(messagerow(), "I move 12 to 18, 17 to 18.");
    EXPECT_EQ(s.openingmove, 0);
    game::setupgame(s);
    s.match.pos.tomove = ME;
    s.match.pos.die1 = 1;
    s.match.pos.die2 = 6;
    EXPECT_EQ(game::playturn(s), game::flow::ON);
    EXPECT_EQ(messagerow(), "I move 17 to 18, 12 to 18.");
}

TEST_F(PlayPlanTest, TheWinningMoveEndsTheGame) {
    // 23 to Home bears off the last stone: the game is scored, and nothing of the plan after
    // the winning move is shown.
    settone(0);
    model::position pos = filled({{2, 1}, {20, -2}});
    myturnon(pos, 2, 5);
    opponent::plan p = movesplan({{2, model::METRAY}, {20, 15}});
    watch.key(slat::KEYESC);
    EXPECT_EQ(game::playplan(s, p), game::flow::OVER);
    EXPECT_EQ(s.match.myscore, 1);
    EXPECT_EQ(watch.messagerow(), "I win!");
    ASSERT_FALSE(s.record.empty());
    EXPECT_EQ(s.record.back().kind, model::eventkind::WIN);
    EXPECT_EQ(s.record.size(), 2u) << "the move and the win, nothing after";
}

}  // namespace
