// The personas' fixed first moves, and what happens when the reply does not fit the board.
#include <string>
#include <vector>

#include "opponent/position.h"

using model::ME;
using model::YOU;
using namespace opponent;

namespace {

class OpeningTest : public OpponentTest {
protected:
    void startgame(int persona) {
        display::setupgame();
        opponent::persona = persona;
        opponent::openingmove = 1;
        model::tomove = ME;
    }
    void playwith(int d1, int d2) {
        model::die1 = d1;
        model::die2 = d2;
        myturn();
    }
    static int count(int side) {
        int n = 0;
        for (int p = 0; p < 28; ++p)
            if (owner(p) == side) n += stones(p);
        return n;
    }
};

TEST_F(OpeningTest, EveryListedReplyFitsItsRollFromTheStart) {
    for (int persona = 0; persona < 3; ++persona)
        for (int i = 0; i < 21; ++i) {
            const openingroll& r = personas[persona].openings[i];
            EXPECT_EQ(openingindex(r.high, r.low), i) << persona << " " << r.high << "-" << r.low;
            startgame(persona);
            EXPECT_EQ(replylegal(r), 1) << persona << " " << r.high << "-" << r.low;
        }
}

TEST_F(OpeningTest, RepliesAfterTheTossWithTheLargerDieFirst) {
    struct Case {
        int persona, d1, d2;
        const char* line;
    };
    const Case cases[] = {
        {0, 6, 1, "I move 12 to 18, 17 to 18."},
        {1, 6, 1, "I move 12 to 18, 17 to 18."},
        {2, 6, 1, "I move 12 to 18, 17 to 18."},
        {0, 2, 1, "I move 1 to 2, 12 to 14."},
        {1, 2, 1, "I move 12 to 14, 19 to 20."},
        {2, 2, 1, "I move 12 to 14, 1 to 2."},
        // The order of the dice does not matter.
        {1, 1, 2, "I move 12 to 14, 19 to 20."},
        {0, 4, 6, "I move 1 to 7, 7 to 11."},
    };
    for (const auto& c : cases) {
        startgame(c.persona);
        playwith(c.d1, c.d2);
        EXPECT_EQ(promptline(), c.line) << c.persona << " " << c.d1 << "-" << c.d2;
        EXPECT_EQ(opponent::openingmove, 0);
        EXPECT_EQ(count(ME), 15);
    }
}

TEST_F(OpeningTest, NoReplyOnceTheHumanHasMoved) {
    // The rules make the 7 point too, but from the lower source first.
    startgame(0);
    opponent::openingmove = 0;
    playwith(1, 6);
    EXPECT_EQ(promptline(), "I move 17 to 18, 12 to 18.");
    // Nor on the computer's second turn of the game.
    startgame(0);
    playwith(1, 6);
    EXPECT_EQ(promptline(), "I move 12 to 18, 17 to 18.");
    display::setupgame();
    model::tomove = ME;
    playwith(1, 6);
    EXPECT_EQ(promptline(), "I move 17 to 18, 12 to 18.");
}

TEST_F(OpeningTest, AnArrangedPositionThatRefusesTheReplyLeavesItToTheRules) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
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
        startgame(c.persona);
        for (auto s : c.stacks) put(s.p, s.n < 0 ? -s.n : s.n, s.n < 0 ? YOU : ME);
        int mine = count(ME), yours = count(YOU);
        model::die1 = c.d1;
        model::die2 = c.d2;
        const openingroll& r = personas[c.persona].openings[openingindex(model::larger(c.d1, c.d2),
                                                                    model::smaller(c.d1, c.d2))];
        ASSERT_EQ(replylegal(r), 0) << c.what;

        // Refused as a whole: not even the reply's legal first move is played.
        model::movesleft = 2;
        display::promptbuf[0] = '\0';
        EXPECT_EQ(openingreply(), 0) << c.what;
        EXPECT_EQ(opponent::openingmove, 0) << c.what;
        EXPECT_STREQ(display::promptbuf, "") << c.what;
        EXPECT_EQ(model::movesleft, 2) << c.what;

        // The rules then play the whole roll, and every stone stays where a stone may be.
        opponent::openingmove = 1;
        playwith(c.d1, c.d2);
        EXPECT_EQ(count(ME), mine) << c.what;
        EXPECT_EQ(count(YOU), yours) << c.what;
        for (int p = 1; p <= 24; ++p)
            EXPECT_EQ(stones(p) == 0, owner(p) == 0) << c.what << " point " << p;
        EXPECT_NE(promptline(), "I move") << c.what;
    }
}

}  // namespace
