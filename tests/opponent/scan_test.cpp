// The scanners' order, the pending move, and the routines that make, cover and prime.
#include <array>
#include <vector>

#include "opponent/position.h"

using model::ME;
using model::movetable;
using model::NOMOVE;
using model::YOU;
using namespace opponent;

namespace {

using ScanTest = OpponentTest;

// Each row belongs to one die and holds a destination for every source. Call this after roll,
// which fills the table again; the loops need references, or only copies would be cleared.
void clearmovetable() {
    for (auto& row : movetable)
        for (auto& e : row) e = NOMOVE;
}

TEST_F(ScanTest, EmptyTablesPlayNothing) {
    // ME has stones that could move with this roll, so only the cleared table can keep the
    // scanners from playing.
    layout({{10, 2}, {20, -2}});
    roll(1, 2);
    clearmovetable();
    EXPECT_EQ(scanlow(anymove), 0);
    EXPECT_EQ(scanhigh(anymove), 0);
    EXPECT_EQ(scanpairs([](int, int, int, int) { return 1; }), 0);
    EXPECT_EQ(stones(10), 2);
    EXPECT_EQ(model::movesleft, 2);
    EXPECT_STREQ(display::promptbuf, "");
}

TEST_F(ScanTest, RowZeroIsExhaustedBeforeRowOne) {
    // Row 0 (a 1): 2/1, 3/2, 10/9.  Row 1 (a 2): 3/1, 10/8.
    struct Case {
        const char* what;
        int (*scan)(moverule);
        moverule rule;
        int from, to, row;
    };
    // The third row's rule turns down 2/1 and 3/2 but would accept 3/1. A scanner that went by
    // source before die would play 3/1, the right one finds 10/9 first.
    const Case cases[] = {
        {"scanlow takes the lowest source", scanlow, anymove, 2, 1, 0},
        {"scanhigh takes the highest source", scanhigh, anymove, 10, 9, 0},
        {"scanlow: a high source of row 0 before a low one of row 1", scanlow,
         [](int from, int to) { return from != 2 && to != 2 ? 1 : 0; }, 10, 9, 0},
        {"scanhigh: a low source of row 0 before a high one of row 1", scanhigh,
         [](int from, int to) { return (from == 2 && to == 1) || (from == 10 && to == 8) ? 1 : 0; },
         2, 1, 0},
        {"row 1 when row 0 has nothing", scanhigh,
         [](int from, int to) { return from - to == 2 ? 1 : 0; }, 10, 8, 1},
    };
    for (const auto& c : cases) {
        // A scan that succeeds plays its move, so every row needs the board and the roll anew.
        layout({{2, 2}, {3, 1}, {10, 1}, {20, -2}});
        filltrays();
        roll(1, 2);
        ASSERT_EQ(c.scan(c.rule), 1) << c.what;
        // Point 2 starts with two stones and point 10 with one; a row with another source needs
        // its own count here.
        int before = c.from == 2 ? 2 : 1;
        EXPECT_EQ(stones(c.from), before - 1) << c.what;
        EXPECT_EQ(owner(c.to), ME) << c.what;
        EXPECT_EQ(model::movesleft, 1) << c.what;
        EXPECT_EQ(model::usedrow, c.row) << c.what;
    }
}

// Point 1 is the last point scanned up to: bearing off from it is a move like any other.
TEST_F(ScanTest, PointOneIsScannedBothWays) {
    layout({{1, 1}, {3, 2}, {20, -2}});
    filltrays();
    roll(1, 2);
    ASSERT_EQ(scanlow(anymove), 1);
    EXPECT_EQ(stones(1), 0);
    // Three stones on the board put 15 - 3 = 12 in the tray, and the one borne off makes 13.
    EXPECT_EQ(stones(model::METRAY), 13);
    layout({{1, 1}, {3, 2}, {20, -2}});
    filltrays();
    roll(1, 2);
    // The rule accepts point 1 alone, otherwise scanhigh would stop at the stones on 3.
    ASSERT_EQ(scanhigh([](int from, int) { return from == 1 ? 1 : 0; }), 1);
    EXPECT_EQ(stones(1), 0);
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
        layout(c.stacks);
        filltrays();
        roll(1, 2);
        // This has to come before scanhigh: it plays nothing and leaves the stone on the bar for
        // the next call.
        EXPECT_EQ(scanlow(anymove), 0) << c.what;
        ASSERT_EQ(scanhigh(anymove), 1) << c.what;
        EXPECT_EQ(stones(25), 0) << c.what;
        EXPECT_EQ(owner(c.to), ME) << c.what;
        EXPECT_EQ(model::usedrow, c.row) << c.what;
    }
}

std::vector<std::array<int, 4>> asked;
// The refusal makes scanpairs go on through every pair and keeps it from playing one.
int refuseandlog(int f1, int t1, int f2, int t2) {
    asked.push_back({f1, t1, f2, t2});
    return 0;
}

TEST_F(ScanTest, PairsByFirstSourceThenSecondSource) {
    layout({{20, -2}});
    roll(1, 2);
    clearmovetable();
    // The entries are made up and fit neither the dice nor the board, which has no stones of ME.
    // The order must follow from the table alone: sources ascending, the bar last, the second
    // source running fastest.
    movetable[0][3] = 2;
    movetable[0][10] = 9;
    movetable[0][25] = 20;
    movetable[1][5] = 3;
    movetable[1][25] = 19;
    asked.clear();
    EXPECT_EQ(scanpairs(refuseandlog), 0);
    const std::vector<std::array<int, 4>> expected = {
        {3, 2, 5, 3},   {3, 2, 25, 19},   {10, 9, 5, 3},
        {10, 9, 25, 19}, {25, 20, 5, 3}, {25, 20, 25, 19},
    };
    EXPECT_EQ(asked, expected);

    asked.clear();
    setpending(10, 9);
    EXPECT_EQ(scanpairs(refuseandlog), 0);
    EXPECT_TRUE(asked.empty()) << "no pair is asked for while a move is pending";
}

TEST_F(ScanTest, PairsOnlyOnTheFirstMoveOfAPass) {
    layout({{13, 3}, {10, 2}, {8, -1}, {20, -2}});
    filltrays();
    roll(1, 3);
    ASSERT_EQ(scanhigh(anymove), 1);   // 13/12, die 1: usedrow becomes 0
    // The table is filled afresh, so an old or empty one cannot explain why no pair is played.
    model::computemoves();
    EXPECT_EQ(scanpairs([](int, int, int, int) { return 1; }), 0);
    EXPECT_EQ(model::movesleft, 1);
}

// Both 8 - 1 and 10 - 3 reach 7. The first computermove plays one and leaves the other pending,
// the second plays the pending one.
TEST_F(ScanTest, MakePointHitsFirstAndCoversWithThePendingMove) {
    layout({{8, 3}, {10, 3}, {7, -1}, {20, -2}});
    filltrays();
    roll(1, 3);
    computermove();
    EXPECT_EQ(owner(7), ME);
    EXPECT_EQ(stones(7), 1);
    EXPECT_EQ(stones(0), 1) << "the blot on 7 was hit";
    ASSERT_EQ(pendingflag, 1);
    EXPECT_EQ(pendingfrom, 10);
    EXPECT_EQ(pendingto, 7);
    model::computemoves();
    computermove();
    EXPECT_EQ(stones(7), 2);
    EXPECT_EQ(stones(10), 2);
    EXPECT_EQ(pendingflag, 0);
    EXPECT_EQ(model::movesleft, 0);
    // The text counts from the other side, 25 - p: 8 to 7 reads as 17 to 18, and 10 to 7 as 15 to
    // 18.
    EXPECT_STREQ(display::promptbuf, " 17 to 18, 15 to 18,");
}

TEST_F(ScanTest, MakePointOnADoubletMovesTwoFromOneSource) {
    layout({{6, 2}, {13, 3}, {20, -2}});
    filltrays();
    roll(2, 2);
    // 7, 5 and 8 are out of reach and 6 is made already: 4 is the first point to make.
    ASSERT_EQ(makepoint(), 1);
    EXPECT_EQ(targetpoint, 4);
    // makepoint has played only the first stone; the second 6/4 waits as the pending move for
    // computermove.
    model::computemoves();
    computermove();
    EXPECT_EQ(stones(4), 2);
    EXPECT_EQ(stones(6), 0);
}

TEST_F(ScanTest, CoverPointPassesOverYourBlotAndTakesRowZeroFirst) {
    // A 4 and a 3: 9/5 (row 0) and 8/5 (row 1) both cover 5; 10/7 could only hit on 7.
    layout({{7, -1}, {5, 1}, {8, 3}, {9, 3}, {10, 3}, {20, -2}});
    filltrays();
    roll(4, 3);
    ASSERT_EQ(coverpoint(), 1);
    EXPECT_EQ(targetpoint, 5);
    EXPECT_EQ(stones(5), 2);
    EXPECT_EQ(stones(9), 2);
    EXPECT_EQ(stones(8), 3);
    EXPECT_EQ(owner(7), YOU);
}

TEST_F(ScanTest, CoverPointKeepsTheLastTwoOfAPoint) {
    // The 3 would cover with 8/5 but leave a blot on 8.
    layout({{5, 1}, {8, 2}, {20, -2}});
    filltrays();
    roll(3, 6);
    EXPECT_EQ(coverpoint(), 0);
    EXPECT_EQ(stones(5), 1);
}

TEST_F(ScanTest, PrimePlayUsesTheHighestTopAndComesOverIt) {
    // A prime 12..8: the back stone on 20 hits the blot on 15 rather than stepping to 19.
    layout({{12, 2}, {11, 2}, {10, 2}, {9, 2}, {8, 2}, {20, 1}, {15, -1}, {2, -2}});
    filltrays();
    roll(1, 5);
    // The 5 takes 20 to 15 and hits, although the 1 is in row 0: a blot above the prime is looked
    // for before a plain step.
    ASSERT_EQ(primeplay(), 1);
    EXPECT_EQ(targetpoint, 12);
    EXPECT_EQ(owner(15), ME);
    EXPECT_EQ(stones(0), 1);

    // No blot to reach: the lowest stone above the prime moves, not the prime itself.
    layout({{12, 2}, {11, 2}, {10, 2}, {9, 2}, {8, 2}, {20, 1}, {16, 1}, {2, -2}});
    filltrays();
    roll(1, 5);
    ASSERT_EQ(primeplay(), 1);
    EXPECT_EQ(stones(16), 0);
    EXPECT_EQ(stones(15), 1);

    // A prime with its top on 13 is not looked at.
    layout({{13, 2}, {12, 2}, {11, 2}, {10, 2}, {9, 2}, {20, 1}, {2, -2}});
    filltrays();
    roll(1, 5);
    EXPECT_EQ(primeplay(), 0);
    EXPECT_EQ(model::movesleft, 2);
}

}  // namespace
