// The personas' fixed first moves, and what happens when the reply does not fit the board.
#include <sstream>
#include <string>
#include <vector>

#include "opponent/position.h"
#include "support/plantable.h"

using model::ME;
using model::YOU;
using namespace opponent;

namespace {

using Steps = std::vector<std::string>;

// The moves of a reply as the tests write them: "13/7 8/7".
Steps split(const char* moves) {
    Steps out;
    std::istringstream in(moves);
    for (std::string m; in >> m;) out.push_back(m);
    return out;
}

Steps replymoves(const openingroll& r) {
    Steps out;
    for (int k = 0; k < (r.high == r.low ? 4 : 2); ++k)
        out.push_back(std::to_string(r.moves[k][0]) + "/" + std::to_string(r.moves[k][1]));
    return out;
}

// Every opening roll in the order of openingindex, with the standard reply and the persona's
// own where it has one (nullptr: it plays the standard one).
struct replyrow {
    int high, low;
    const char* standard;
    const char* own[3];   // DRAVELIN, NESSALY, KORBUL
};
// clang-format off
const replyrow REPLIES[21] = {
    {1, 1, "8/7 8/7 6/5 6/5",       {nullptr, nullptr, nullptr}},
    {2, 1, "13/11 24/23",           {"24/23 13/11", "13/11 6/5", nullptr}},
    {3, 1, "8/5 6/5",               {nullptr, nullptr, nullptr}},
    {4, 1, "13/9 24/23",            {"24/23 13/9", "13/9 6/5", nullptr}},
    {5, 1, "13/8 24/23",            {"24/23 13/8", "13/8 6/5", nullptr}},
    {6, 1, "13/7 8/7",              {nullptr, nullptr, nullptr}},
    {2, 2, "6/4 6/4 13/11 13/11",   {nullptr, nullptr, "6/4 6/4 24/22 24/22"}},
    {3, 2, "13/11 13/10",           {nullptr, nullptr, nullptr}},
    {4, 2, "8/4 6/4",               {nullptr, nullptr, nullptr}},
    {5, 2, "13/8 13/11",            {nullptr, nullptr, nullptr}},
    {6, 2, "13/7 13/11",            {"24/18 13/11", "13/7 7/5", nullptr}},
    {3, 3, "13/10 13/10 10/7 10/7", {nullptr, "13/10 13/10 8/5 8/5", nullptr}},
    {4, 3, "13/10 13/9",            {nullptr, nullptr, nullptr}},
    {5, 3, "13/8 8/5",              {"13/10 13/8", nullptr, nullptr}},
    {6, 3, "13/7 13/10",            {"24/18 13/10", nullptr, nullptr}},
    {4, 4, "13/9 13/9 9/5 9/5",     {"13/9 13/9 24/20 24/20", nullptr, nullptr}},
    {5, 4, "13/8 13/9",             {nullptr, nullptr, nullptr}},
    {6, 4, "13/7 13/9",             {"24/18 18/14", nullptr, nullptr}},
    {5, 5, "13/8 13/8 8/3 8/3",     {nullptr, nullptr, nullptr}},
    {6, 5, "13/7 13/8",             {"24/18 18/13", nullptr, nullptr}},
    {6, 6, "13/7 13/7 24/18 24/18", {nullptr, nullptr, nullptr}},
};
// clang-format on

const char* expectedreply(const replyrow& r, int persona) {
    return r.own[persona] ? r.own[persona] : r.standard;
}

class OpeningTest : public OpponentTest {
protected:
    static int stones(const model::position& pos, int p) { return pos.board[p].stones; }
    static int owner(const model::position& pos, int p) { return pos.board[p].owner; }
};

TEST_F(OpeningTest, EachPersonaRepliesToEveryOpeningRollFromTheStart) {
    for (const replyrow& r : REPLIES)
        for (int persona = 0; persona < 3; ++persona) {
            SCOPED_TRACE(std::string(personas[persona].name) + " " + std::to_string(r.high) +
                         "-" + std::to_string(r.low));
            const Steps expected = split(expectedreply(r, persona));
            const openingroll& reply = openingreplyof(persona, r.high, r.low);
            EXPECT_EQ(reply.high, r.high);
            EXPECT_EQ(reply.low, r.low);
            EXPECT_EQ(replymoves(reply), expected);

            // Played as listed, whichever die the roll shows first; the board after is the
            // start with those moves made.
            model::position after = start();
            for (const std::string& m : expected) {
                const int from = std::stoi(m), to = std::stoi(m.substr(m.find('/') + 1));
                ASSERT_TRUE(model::applymove(after, from, to).moved) << m;
            }
            for (const auto& dice : {std::pair{r.high, r.low}, std::pair{r.low, r.high}}) {
                const plan p = planof(start(), dice.first, dice.second, persona, 1);
                EXPECT_EQ(steps(p), expected) << "dice " << dice.first << ", " << dice.second;
                EXPECT_TRUE(p.openingspent);
                EXPECT_FALSE(p.won);
                EXPECT_EQ(plantable::boardtext(p.after), plantable::boardtext(after))
                    << "dice " << dice.first << ", " << dice.second;
            }
        }
}

TEST_F(OpeningTest, EveryListedReplyFitsItsRollFromTheStart) {
    for (int persona = 0; persona < 3; ++persona)
        for (int i = 0; i < 21; ++i) {
            const openingroll& r = openingreplyof(persona, REPLIES[i].high, REPLIES[i].low);
            EXPECT_EQ(openingindex(r.high, r.low), i) << persona << " " << r.high << "-" << r.low;
            EXPECT_EQ(replylegal(start(), r), 1) << persona << " " << r.high << "-" << r.low;
        }
    // Each persona's own replies are rolls of the table, once each.
    for (int persona = 0; persona < personacount; ++persona) {
        const personarecord& who = personas[persona];
        bool seen[21] = {};
        for (int k = 0; k < who.ownreplycount; ++k) {
            const openingroll& r = who.ownreplies[k];
            ASSERT_TRUE(r.low >= 1 && r.low <= r.high && r.high <= 6) << who.name << " " << k;
            const int i = openingindex(r.high, r.low);
            EXPECT_FALSE(seen[i]) << who.name << " lists " << r.high << "-" << r.low << " twice";
            seen[i] = true;
        }
    }
}

TEST_F(OpeningTest, RepliesAfterTheTossWithTheLargerDieFirst) {
    struct Case {
        int persona, d1, d2;
        Steps steps;
    };
    const Case cases[] = {
        {0, 6, 1, {"13/7", "8/7"}},
        {1, 6, 1, {"13/7", "8/7"}},
        {2, 6, 1, {"13/7", "8/7"}},
        {0, 2, 1, {"24/23", "13/11"}},
        {1, 2, 1, {"13/11", "6/5"}},
        {2, 2, 1, {"13/11", "24/23"}},
        // The order of the dice does not matter.
        {1, 1, 2, {"13/11", "6/5"}},
        {0, 4, 6, {"24/18", "18/14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.persona) + " " + std::to_string(c.d1) + "-" +
                     std::to_string(c.d2));
        const thinker t = myturn(start(), c.d1, c.d2, c.persona, 1);
        EXPECT_EQ(steps(t), c.steps);
        EXPECT_EQ(t.openingmove, 0);
        EXPECT_TRUE(t.out.openingspent);
        EXPECT_EQ(count(t.out.after, ME), 15);
        EXPECT_EQ(count(t.out.after, YOU), 15);
    }
}

TEST_F(OpeningTest, NoReplyOnceTheHumanHasMoved) {
    // The rules make the 7 point too, but from the lower source first.
    plan p = planof(start(), 1, 6, 0, 0);
    EXPECT_EQ(steps(p), (Steps{"8/7", "13/7"}));
    EXPECT_FALSE(p.openingspent) << "no reply was there to spend";
    // While the reply may be played, it is, and the plan says its chance is spent: the game
    // passes 0 on the computer's next turn, which then plays by the rules as above.
    p = planof(start(), 1, 6, 0, 1);
    EXPECT_EQ(steps(p), (Steps{"13/7", "8/7"}));
    EXPECT_TRUE(p.openingspent);
}

TEST_F(OpeningTest, AnArrangedPositionThatRefusesTheReplyLeavesItToTheRules) {
    struct Case {
        const char* what;
        std::vector<stack> changes;
        int persona, d1, d2;
    };
    // Each starts from the usual layout, changed as given (0 empties a point).
    const Case cases[] = {
        {"no stone on 13", {{13, 0}, {14, 5}}, 0, 6, 1},
        {"you hold 7", {{12, 3}, {7, -2}}, 1, 6, 1},
        {"only one stone on 13 for two 5s", {{13, 1}, {14, 4}}, 2, 5, 5},
        {"the second of 24/18 18/14 lands on your point", {{12, 3}, {14, -2}}, 0, 6, 4},
        {"a stone on the bar", {{24, 1}, {25, 1}}, 0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const model::position pos = withdice(start(c.changes), c.d1, c.d2);
        const openingroll& r = openingreplyof(c.persona, model::larger(c.d1, c.d2),
                                              model::smaller(c.d1, c.d2));
        ASSERT_EQ(replylegal(pos, r), 0);

        // Refused as a whole: not even the reply's legal first move is played.
        thinker t = roll(pos, c.d1, c.d2, c.persona);
        t.openingmove = 1;
        EXPECT_EQ(openingreply(t), 0);
        EXPECT_EQ(t.openingmove, 0);
        EXPECT_TRUE(t.out.openingspent);
        EXPECT_EQ(t.out.count, 0);
        EXPECT_EQ(t.pos, pos);
        EXPECT_EQ(t.movesleft, 2);

        // The rules then play the whole roll, as they would have without the reply, and every
        // stone stays where a stone may be.
        const plan p = chooseplan(pos, c.persona, 1);
        const plan rules = chooseplan(pos, c.persona, 0);
        EXPECT_TRUE(p.openingspent);
        EXPECT_EQ(steps(p), steps(rules));
        EXPECT_EQ(p.after, rules.after);
        EXPECT_GE(p.count, 2);
        EXPECT_EQ(count(p.after, ME), count(pos, ME));
        EXPECT_EQ(count(p.after, YOU), count(pos, YOU));
        for (int q = 1; q <= 24; ++q)
            EXPECT_EQ(stones(p.after, q) == 0, owner(p.after, q) == 0) << "point " << q;
    }
}

}  // namespace
