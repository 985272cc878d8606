// Whole computer turns as plans: the retry of a blocked roll, a turn that stays blocked, and the
// choices that depend on the position and the persona.  How the game shows a plan (the texts,
// the pause, the jingles) is tested with game::playplan.
#include <string>
#include <vector>

#include "opponent/position.h"

using model::ME;
using model::YOU;
using namespace opponent;

namespace {

using Steps = std::vector<std::string>;

class TurnTest : public OpponentTest {
protected:
    static int stones(const model::position& pos, int p) { return pos.board[p].stones; }
    static int owner(const model::position& pos, int p) { return pos.board[p].owner; }
};

// One stone on 8, one on 2, you holding 1: with a 2 first, 8/6 leaves the 5 unplayable; with
// the 5 first, 8/3 and then the 2 bears the stone on 2 off.
const std::vector<OpponentTest::stack> retryposition = {{8, 1}, {2, 1}, {1, -2}, {23, -13}};
// Without the stone on 2 the 2 cannot be played after 8/3 either.
const std::vector<OpponentTest::stack> blockposition = {{8, 1}, {1, -2}, {23, -13}};

TEST_F(TurnTest, ABlockedSecondDieIsRetriedOnceWithTheOtherDieFirst) {
    const char* retries[] = {"RETRY Blocked! | I move", "RETRY Well, no! | Let's try",
                             "RETRY Gromf! | Move is"};
    for (int persona = 0; persona < 3; ++persona) {
        SCOPED_TRACE(retries[persona]);
        const model::position before = withdice(filled(retryposition), 2, 5);
        const thinker t = myturn(before, 2, 5, persona);
        EXPECT_EQ(steps(t), (Steps{"8/6", retries[persona], "8/3", "2/27"}));
        const model::position& after = t.out.after;
        EXPECT_EQ(stones(after, model::METRAY), 14);
        EXPECT_EQ(stones(after, 3), 1);
        EXPECT_EQ(stones(after, 8), 0);
        EXPECT_EQ(stones(after, 6), 0) << "the move before the retry is taken back";
        // The roll is played again with the dice exchanged.
        EXPECT_EQ(after.die1, 5);
        EXPECT_EQ(after.die2, 2);
        EXPECT_EQ(t.mayretry, 0);
        EXPECT_FALSE(t.out.won);
        // The plan is the thinker's: chooseplan gives the same.
        const plan p = chooseplan(before, persona, 0);
        EXPECT_EQ(steps(p), steps(t));
        EXPECT_EQ(p.after, after);
    }
}

TEST_F(TurnTest, TheRetryPutsBackEveryHitOfTheTurn) {
    // 13/10 hits with the 3, and the 6 from 10 finds 4 held: the retry takes the hit back.
    // With the 6 first, 13/7, the 3 finds 4 held again.
    const plan p = planof(filled({{13, 1}, {10, -1}, {4, -2}, {1, -2}, {23, -10}}), 3, 6);
    EXPECT_EQ(steps(p), (Steps{"13/10", "RETRY Blocked! | I move", "13/7", "BLOCKED"}));
    EXPECT_EQ(stones(p.after, model::YOUBAR), 0)
        << "the stone hit before the retry is back on its point";
    EXPECT_EQ(owner(p.after, 10), YOU);
    EXPECT_EQ(stones(p.after, 10), 1);
    EXPECT_EQ(stones(p.after, 13), 0);
    EXPECT_EQ(owner(p.after, 7), ME);
}

TEST_F(TurnTest, ASecondBlockEndsTheTurnWithTheOpener) {
    const char* retries[] = {"RETRY Blocked! | I move", "RETRY Well, no! | Let's try",
                             "RETRY Gromf! | Move is"};
    for (int persona = 0; persona < 3; ++persona) {
        SCOPED_TRACE(retries[persona]);
        const thinker t = myturn(filled(blockposition), 2, 5, persona);
        EXPECT_EQ(steps(t), (Steps{"8/6", retries[persona], "8/3", "BLOCKED"}));
        EXPECT_EQ(stones(t.out.after, 3), 1);
        EXPECT_EQ(stones(t.out.after, 6), 0);
        EXPECT_EQ(t.movesleft, 0);
    }
}

TEST_F(TurnTest, ADoubletBlockedPartWayIsNeverRetried) {
    // A lone stone on 9 walks down in 2s until it meets your point.
    struct Case {
        int yourpoint;
        Steps steps;
    };
    const Case cases[] = {
        {5, {"9/7", "BLOCKED"}},
        {3, {"9/7", "7/5", "BLOCKED"}},
        {1, {"9/7", "7/5", "5/3", "BLOCKED"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("your point on " + std::to_string(c.yourpoint));
        const thinker t = myturn(filled({{9, 1}, {c.yourpoint, -2}, {23, -13}}), 2, 2);
        EXPECT_EQ(steps(t), c.steps);
        const int moves = static_cast<int>(c.steps.size()) - 1;
        EXPECT_EQ(stones(t.out.after, 9 - 2 * moves), 1);
        EXPECT_EQ(t.mayretry, 1);
        EXPECT_EQ(t.out.after.die1, 2);
    }
}

TEST_F(TurnTest, NessalyPicksHerListFromBothSidesBlots) {
    // 13/10 with the 3 hits your blot: the attacking list takes it first, the guarding list
    // has a quieter move before it gets that far.
    const std::vector<stack> strong = {{1, 2}, {2, 2}, {3, 2}, {4, 2}};
    const std::vector<stack> weak = {{1, 2}, {2, 2}, {4, 2}};
    const std::vector<stack> myblots = {{15, 1}, {17, 1}, {19, 1}};
    const std::vector<stack> yourblots = {{18, -1}, {20, -1}, {22, -1}};
    struct Case {
        const char* what;
        int persona;
        std::vector<std::vector<stack>> parts;
        bool hits;
    };
    const Case cases[] = {
        {"your blots, a strong board", 1, {strong, yourblots}, true},
        {"your blots outweigh mine and a weak board", 1, {weak, myblots, yourblots}, true},
        {"no blots, a strong board", 1, {strong}, true},
        {"my blots, a strong board", 1, {strong, myblots}, false},
        {"no blots, a weak board", 1, {weak}, false},
        {"DRAVELIN always guards", 0, {strong, yourblots}, false},
        {"KORBUL always attacks", 2, {weak, myblots}, true},
    };
    for (const auto& c : cases) {
        std::vector<stack> all = {{13, 3}, {10, -1}, {5, -2}};
        for (const auto& part : c.parts) all.insert(all.end(), part.begin(), part.end());
        thinker t = roll(filled(all), 3, 5, c.persona);
        computermove(t);
        EXPECT_EQ(stones(t.pos, model::YOUBAR) == 1, c.hits) << c.what;
        if (c.hits) {
            EXPECT_EQ(steps(t), Steps{"13/10"}) << c.what;
        }
        EXPECT_EQ(t.movesleft, 1) << c.what;
        EXPECT_EQ(t.out.count, 1) << c.what;
    }
}

TEST_F(TurnTest, FromTheBarAHitComesBeforeTheSmallerDie) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        const char* move;
    };
    const Case cases[] = {
        {"a hit with the 5", {{25, 1}, {13, 2}, {20, -1}, {1, -2}}, "25/20"},
        {"no hit: the 2 enters", {{25, 1}, {13, 2}, {1, -2}}, "25/23"},
    };
    for (const auto& c : cases) {
        thinker t = roll(filled(c.stacks), 2, 5);
        computermove(t);
        EXPECT_EQ(steps(t), Steps{c.move}) << c.what;
        EXPECT_EQ(stones(t.pos, model::MEBAR), 0) << c.what;
    }
}

TEST_F(TurnTest, APendingMoveComesBeforeTheRace) {
    // A race: left alone the computer would slot 6/4 with the 2.
    thinker t = roll(filled({{6, 2}, {3, 1}, {20, -2}}), 1, 2);
    t.movesleft = 1;
    t.usedrow = 0;
    t.table = model::computemoves(t.pos, t.usedrow);
    setpending(t, 3, 1);
    computermove(t);
    EXPECT_EQ(steps(t), Steps{"3/1"});
    EXPECT_EQ(stones(t.pos, 3), 0);
    EXPECT_EQ(stones(t.pos, 1), 1);
    EXPECT_EQ(stones(t.pos, 6), 2);
    EXPECT_EQ(t.pendingflag, 0);
}

TEST_F(TurnTest, TheOpeningReplyComesBeforeAPendingMoveAndThatBeforeTheBar) {
    // A pending move left over must not stand in the way of the reply.
    thinker t = roll(start(), 6, 1);
    t.openingmove = 1;
    setpending(t, 6, 5);
    computermove(t);
    EXPECT_EQ(steps(t), (Steps{"13/7", "8/7"}));
    EXPECT_EQ(stones(t.pos, 7), 2);
    EXPECT_EQ(stones(t.pos, 13), 4);
    EXPECT_EQ(stones(t.pos, 6), 5);
    EXPECT_EQ(stones(t.pos, 5), 0);
    EXPECT_EQ(t.movesleft, 0);

    // The second move of a pair is played as stored, even with a stone of mine on the bar.
    t = roll(filled({{25, 1}, {13, 3}, {20, -1}, {1, -2}}), 5, 2);
    setpending(t, 13, 11);
    computermove(t);
    EXPECT_EQ(steps(t), Steps{"13/11"});
    EXPECT_EQ(stones(t.pos, 11), 1);
    EXPECT_EQ(stones(t.pos, 25), 1);
    EXPECT_EQ(owner(t.pos, 20), YOU);
    EXPECT_EQ(t.pendingflag, 0);
}

TEST_F(TurnTest, ADoubletEntersBothStonesThenWalksToABlot) {
    // The first two 2s enter (the first hitting on 23); the bar then empty, the doublet step
    // walks 13/11/9 onto your blot, the lowest source first.
    const plan p = planof(filled({{25, 2}, {13, 2}, {23, -1}, {9, -1}, {1, -2}}), 2, 2);
    EXPECT_EQ(steps(p), (Steps{"25/23", "25/23", "13/11", "11/9"}));
    EXPECT_EQ(stones(p.after, model::YOUBAR), 2);
    EXPECT_EQ(stones(p.after, 23), 2);
    EXPECT_EQ(owner(p.after, 9), ME);
}

// The turn stops at the move that bears off the last stone: the rest of the roll is not
// played, and the plan says the game is won.
TEST_F(TurnTest, TheTurnEndsWithTheWinningMove) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int d1, d2;
        Steps steps;
    };
    const Case cases[] = {
        {"the first die wins", {{2, 1}, {20, -2}}, 2, 5, {"2/27"}},
        {"the second die wins", {{2, 1}, {1, 1}, {20, -2}}, 1, 2, {"1/27", "2/27"}},
        {"a doublet wins on its third move", {{3, 3}, {20, -2}}, 3, 3, {"3/27", "3/27", "3/27"}},
    };
    for (const auto& c : cases) {
        const plan p = planof(filled(c.stacks), c.d1, c.d2);
        EXPECT_EQ(steps(p), c.steps) << c.what;
        EXPECT_TRUE(p.won) << c.what;
        EXPECT_EQ(stones(p.after, model::METRAY), 15) << c.what;
    }
}

}  // namespace
