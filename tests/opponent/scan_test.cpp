// The scanners' order, the pending move, and the routines that make, cover and prime.
#include <array>
#include <string>
#include <vector>

#include "opponent/position.h"

using model::ME;
using model::movetable;
using model::NOMOVE;
using model::YOU;
using namespace opponent;

namespace {

using ScanTest = OpponentTest;

int stones(const thinker& t, int p) { return t.pos.board[p].stones; }
int owner(const thinker& t, int p) { return t.pos.board[p].owner; }

TEST_F(ScanTest, EmptyTablesPlayNothing) {
    thinker t = roll(layout({{10, 2}, {20, -2}}), 1, 2);
    t.table = movetable{};
    const model::position before = t.pos;
    EXPECT_EQ(scanlow(t, anymove), 0);
    EXPECT_EQ(scanhigh(t, anymove), 0);
    EXPECT_EQ(scanpairs(t, [](thinker&, int, int, int, int) { return 1; }), 0);
    EXPECT_EQ(t.pos, before);
    EXPECT_EQ(t.movesleft, 2);
    EXPECT_EQ(t.out.count, 0);
}

TEST_F(ScanTest, RowZeroIsExhaustedBeforeRowOne) {
    // Row 0 (a 1): 2/1, 3/2, 10/9.  Row 1 (a 2): 3/1, 10/8.
    struct Case {
        const char* what;
        int (*scan)(thinker&, moverule);
        moverule rule;
        int from, to, row;
    };
    const Case cases[] = {
        {"scanlow takes the lowest source", scanlow, anymove, 2, 1, 0},
        {"scanhigh takes the highest source", scanhigh, anymove, 10, 9, 0},
        {"scanlow: a high source of row 0 before a low one of row 1", scanlow,
         [](const thinker&, int from, int to) { return from != 2 && to != 2 ? 1 : 0; }, 10, 9, 0},
        {"scanhigh: a low source of row 0 before a high one of row 1", scanhigh,
         [](const thinker&, int from, int to) {
             return (from == 2 && to == 1) || (from == 10 && to == 8) ? 1 : 0;
         },
         2, 1, 0},
        {"row 1 when row 0 has nothing", scanhigh,
         [](const thinker&, int from, int to) { return from - to == 2 ? 1 : 0; }, 10, 8, 1},
    };
    for (const auto& c : cases) {
        thinker t = roll(filled({{2, 2}, {3, 1}, {10, 1}, {20, -2}}), 1, 2);
        ASSERT_EQ(c.scan(t, c.rule), 1) << c.what;
        int before = c.from == 2 ? 2 : 1;
        EXPECT_EQ(stones(t, c.from), before - 1) << c.what;
        EXPECT_EQ(owner(t, c.to), ME) << c.what;
        EXPECT_EQ(t.movesleft, 1) << c.what;
        EXPECT_EQ(t.usedrow, c.row) << c.what;
        EXPECT_EQ(steps(t), std::vector<std::string>{std::to_string(c.from) + "/" +
                                                     std::to_string(c.to)})
            << c.what;
    }
}

// Point 1 is the last point scanned up to: bearing off from it is a move like any other.
TEST_F(ScanTest, PointOneIsScannedBothWays) {
    const model::position pos = filled({{1, 1}, {3, 2}, {20, -2}});
    thinker t = roll(pos, 1, 2);
    ASSERT_EQ(scanlow(t, anymove), 1);
    EXPECT_EQ(stones(t, 1), 0);
    EXPECT_EQ(stones(t, model::METRAY), 13);
    t = roll(pos, 1, 2);
    ASSERT_EQ(scanhigh(t, [](const thinker&, int from, int) { return from == 1 ? 1 : 0; }), 1);
    EXPECT_EQ(stones(t, 1), 0);
}

TEST_F(ScanTest, TheBarComesFirstForScanhighAndNeverForScanlow) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int to, row;
    };
    const Case cases[] = {
        {"row 0 enters first", {{25, 1}, {13, 2}, {20, -2}}, 24, 0},
        {"row 1 when the 1 is held", {{25, 1}, {13, 2}, {24, -2}}, 23, 1},
    };
    for (const auto& c : cases) {
        thinker t = roll(filled(c.stacks), 1, 2);
        EXPECT_EQ(scanlow(t, anymove), 0) << c.what;
        ASSERT_EQ(scanhigh(t, anymove), 1) << c.what;
        EXPECT_EQ(stones(t, 25), 0) << c.what;
        EXPECT_EQ(owner(t, c.to), ME) << c.what;
        EXPECT_EQ(t.usedrow, c.row) << c.what;
    }
}

std::vector<std::array<int, 4>> asked;
int refuseandlog(thinker&, int f1, int t1, int f2, int t2) {
    asked.push_back({f1, t1, f2, t2});
    return 0;
}

TEST_F(ScanTest, PairsByFirstSourceThenSecondSource) {
    thinker t = roll(layout({{20, -2}}), 1, 2);
    t.table = movetable{};
    t.table.to[0][3] = 2;
    t.table.to[0][10] = 9;
    t.table.to[0][25] = 20;
    t.table.to[1][5] = 3;
    t.table.to[1][25] = 19;
    asked.clear();
    EXPECT_EQ(scanpairs(t, refuseandlog), 0);
    const std::vector<std::array<int, 4>> expected = {
        {3, 2, 5, 3},   {3, 2, 25, 19},   {10, 9, 5, 3},
        {10, 9, 25, 19}, {25, 20, 5, 3}, {25, 20, 25, 19},
    };
    EXPECT_EQ(asked, expected);

    asked.clear();
    setpending(t, 10, 9);
    EXPECT_EQ(scanpairs(t, refuseandlog), 0);
    EXPECT_TRUE(asked.empty()) << "no pair is asked for while a move is pending";
}

TEST_F(ScanTest, PairsOnlyOnTheFirstMoveOfAPass) {
    thinker t = roll(filled({{13, 3}, {10, 2}, {8, -1}, {20, -2}}), 1, 3);
    ASSERT_EQ(scanhigh(t, anymove), 1);   // 13/12, die 1: usedrow becomes 0
    t.table = model::computemoves(t.pos, t.usedrow);
    EXPECT_EQ(scanpairs(t, [](thinker&, int, int, int, int) { return 1; }), 0);
    EXPECT_EQ(t.movesleft, 1);
    EXPECT_EQ(steps(t), std::vector<std::string>{"13/12"});
}

TEST_F(ScanTest, MakePointHitsFirstAndCoversWithThePendingMove) {
    thinker t = roll(filled({{8, 3}, {10, 3}, {7, -1}, {20, -2}}), 1, 3);
    computermove(t);
    EXPECT_EQ(owner(t, 7), ME);
    EXPECT_EQ(stones(t, 7), 1);
    EXPECT_EQ(stones(t, 0), 1) << "the blot on 7 was hit";
    ASSERT_EQ(t.pendingflag, 1);
    EXPECT_EQ(t.pendingfrom, 10);
    EXPECT_EQ(t.pendingto, 7);
    t.table = model::computemoves(t.pos, t.usedrow);
    computermove(t);
    EXPECT_EQ(stones(t, 7), 2);
    EXPECT_EQ(stones(t, 10), 2);
    EXPECT_EQ(t.pendingflag, 0);
    EXPECT_EQ(t.movesleft, 0);
    EXPECT_EQ(steps(t), (std::vector<std::string>{"8/7", "10/7"}));
}

TEST_F(ScanTest, MakePointOnADoubletMovesTwoFromOneSource) {
    thinker t = roll(filled({{6, 2}, {13, 3}, {20, -2}}), 2, 2);
    // 7, 5 and 8 are out of reach and 6 is made already: 4 is the first point to make.
    ASSERT_EQ(makepoint(t), 1);
    EXPECT_EQ(t.targetpoint, 4);
    t.table = model::computemoves(t.pos, t.usedrow);
    computermove(t);
    EXPECT_EQ(stones(t, 4), 2);
    EXPECT_EQ(stones(t, 6), 0);
    EXPECT_EQ(steps(t), (std::vector<std::string>{"6/4", "6/4"}));
}

TEST_F(ScanTest, CoverPointPassesOverYourBlotAndTakesRowZeroFirst) {
    // A 4 and a 3: 9/5 (row 0) and 8/5 (row 1) both cover 5; 10/7 could only hit on 7.
    thinker t = roll(filled({{7, -1}, {5, 1}, {8, 3}, {9, 3}, {10, 3}, {20, -2}}), 4, 3);
    ASSERT_EQ(coverpoint(t), 1);
    EXPECT_EQ(t.targetpoint, 5);
    EXPECT_EQ(stones(t, 5), 2);
    EXPECT_EQ(stones(t, 9), 2);
    EXPECT_EQ(stones(t, 8), 3);
    EXPECT_EQ(owner(t, 7), YOU);
}

TEST_F(ScanTest, CoverPointKeepsTheLastTwoOfAPoint) {
    thinker t = roll(filled({{5, 1}, {8, 2}, {20, -2}}), 3, 6);
    EXPECT_EQ(coverpoint(t), 0);
    EXPECT_EQ(stones(t, 5), 1);
    EXPECT_EQ(t.out.count, 0);
}

TEST_F(ScanTest, PrimePlayUsesTheHighestTopAndComesOverIt) {
    // A prime 12..8: the back stone on 20 hits the blot on 15 rather than stepping to 19.
    thinker t = roll(filled({{12, 2}, {11, 2}, {10, 2}, {9, 2}, {8, 2}, {20, 1}, {15, -1}, {2, -2}}),
                     1, 5);
    ASSERT_EQ(primeplay(t), 1);
    EXPECT_EQ(t.targetpoint, 12);
    EXPECT_EQ(owner(t, 15), ME);
    EXPECT_EQ(stones(t, 0), 1);

    // No blot to reach: the lowest stone above the prime moves, not the prime itself.
    t = roll(filled({{12, 2}, {11, 2}, {10, 2}, {9, 2}, {8, 2}, {20, 1}, {16, 1}, {2, -2}}), 1, 5);
    ASSERT_EQ(primeplay(t), 1);
    EXPECT_EQ(stones(t, 16), 0);
    EXPECT_EQ(stones(t, 15), 1);

    // A prime with its top on 13 is not looked at.
    t = roll(filled({{13, 2}, {12, 2}, {11, 2}, {10, 2}, {9, 2}, {20, 1}, {2, -2}}), 1, 5);
    EXPECT_EQ(primeplay(t), 0);
    EXPECT_EQ(t.movesleft, 2);
    EXPECT_EQ(t.out.count, 0);
}

}  // namespace
