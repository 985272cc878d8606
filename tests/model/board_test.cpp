// The table of points: the small helpers, the screen places, setpoint and the pip counts, with
// the hooks through which the layers above see them.
#include <string>
#include <vector>

#include "modelfixture.h"

namespace {

using model::board;
using model::ME;
using model::YOU;
using Log = std::vector<std::string>;

using BoardTest = ModelTest;

// The sides 0 and 3 show how each helper falls when it is given neither ME nor YOU.
TEST_F(BoardTest, SidesBarsAndTrays) {
    struct Case {
        int side, bar, home, other;
    };
    // Anything that is not ME counts as YOU for the bar and as "not YOU" for the tray.
    const Case cases[] = {{ME, 25, 27, YOU}, {YOU, 0, 26, ME}, {0, 0, 27, ME}, {3, 0, 27, ME}};
    for (const Case& c : cases) {
        EXPECT_EQ(model::barpoint(c.side), c.bar) << c.side;
        EXPECT_EQ(model::homepoint(c.side), c.home) << c.side;
        EXPECT_EQ(model::otherside(c.side), c.other) << c.side;
    }
    // Sweeps the whole table, so points 1 to 24 must be neither bar nor tray.
    for (int p = 0; p <= 27; ++p) {
        EXPECT_EQ(model::isbar(p), p == 0 || p == 25) << p;
        EXPECT_EQ(model::ishome(p), p == 26 || p == 27) << p;
    }
    EXPECT_EQ(model::YOUBAR, 0);
    EXPECT_EQ(model::MEBAR, 25);
    EXPECT_EQ(model::YOUTRAY, 26);
    EXPECT_EQ(model::METRAY, 27);
}

// Points k and 25 - k share a column: 7 and 18 both stand at column 33. Columns step by 5, except
// for the 10 between 43 and 33, which leaves room for the bars at 38.
TEST_F(BoardTest, CoordinatesOfTheNormalOrientation) {
    const int upper[12] = {68, 63, 58, 53, 48, 43, 33, 28, 23, 18, 13, 8};
    for (int k = 1; k <= 12; ++k) {
        const model::point& top = board[k];
        const model::point& bottom = board[25 - k];
        EXPECT_EQ(top.col, upper[k - 1]) << k;
        EXPECT_EQ(top.row, 4) << k;
        EXPECT_EQ(top.labelcol, top.col) << k;
        EXPECT_EQ(top.labelrow, 2) << k;
        EXPECT_EQ(bottom.col, upper[k - 1]) << 25 - k;
        EXPECT_EQ(bottom.row, 18) << 25 - k;
        EXPECT_EQ(bottom.labelcol, bottom.col) << 25 - k;
        EXPECT_EQ(bottom.labelrow, 20) << 25 - k;
    }
    struct Side {
        int p, col, row;
    };
    for (const Side& s : {Side{0, 38, 17}, Side{25, 38, 5}, Side{26, 75, 17}, Side{27, 75, 5}}) {
        EXPECT_EQ(board[s.p].col, s.col) << s.p;
        EXPECT_EQ(board[s.p].row, s.row) << s.p;
        EXPECT_EQ(board[s.p].labelcol, 0) << s.p;
        EXPECT_EQ(board[s.p].labelrow, 0) << s.p;
    }
    EXPECT_FALSE(model::reversed());
}

// mirrorrow changes the table in place, so the old places are copied first. Point 1 goes from
// column 68 to 8 and point 12 takes the 68.
TEST_F(BoardTest, MirrorRowsExchangeColumnsWithinEachHalf) {
    model::point before[28];
    for (int p = 0; p < 28; ++p) before[p] = board[p];
    model::mirrorrow(1);
    model::mirrorrow(13);
    EXPECT_TRUE(model::reversed());
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(board[1 + k].col, before[12 - k].col) << 1 + k;
        EXPECT_EQ(board[12 - k].col, before[1 + k].col) << 12 - k;
        EXPECT_EQ(board[13 + k].col, before[24 - k].col) << 13 + k;
    }
    // Labels must move with their points, or the numbers on screen would name the wrong ones.
    for (int p = 1; p <= 24; ++p) {
        EXPECT_EQ(board[p].labelcol, board[p].col) << p;
        EXPECT_EQ(board[p].row, before[p].row) << p;
    }
    for (int p : {0, 25, 26, 27}) EXPECT_EQ(board[p].col, before[p].col) << "mirrorrow leaves " << p;
}

// The hook logs what it reads from the board, so "3/1" shows that the contents were stored before
// the call. Emptying a point calls the hook too and clears the owner.
TEST_F(BoardTest, SetpointStoresThenCallsItsHook) {
    recordhooks();
    model::setpoint(5, 3, ME);
    model::setpoint(26, 15, YOU);
    // A count below 1 empties the point whatever side it names.
    for (int count : {0, -1, -7}) {
        model::setpoint(5, 3, ME);
        model::setpoint(5, count, YOU);
    }
    EXPECT_EQ(events, (Log{"point 5 3/1", "point 26 15/2", "point 5 3/1", "point 5 0/0", "point 5 3/1",
                        "point 5 0/0", "point 5 3/1", "point 5 0/0"}));
    EXPECT_EQ(board[5].stones, 0);
    EXPECT_EQ(board[5].owner, 0);
    EXPECT_EQ(board[5].col, 48) << "the screen place is not part of the contents";

    // A null hook switches the reports off, but setpoint must still store.
    model::setpointhook(nullptr);
    events.clear();
    model::setpoint(7, 2, YOU);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(board[7].stones, 2);
}

TEST_F(BoardTest, PipCountsCountTheBarsAndNotTheTraysAndReportThemselves) {
    recordhooks();
    // ME counts the point number and YOU 25 less the point number, so a stone on either bar costs
    // 25: ME has 25 + 3 * 4 = 37, YOU 2 * 25 + 5 = 55.
    position({{25, 1, ME}, {3, 4, ME}, {27, 10, ME}, {0, 2, YOU}, {20, 1, YOU}, {26, 12, YOU}});
    EXPECT_EQ(model::mypips(), 37);
    EXPECT_EQ(model::yourpips(), 55);
    EXPECT_EQ(events, (Log{"pips 1 37", "pips 2 55"}));

    // The starting layout: 2 * 24 + 5 * 13 + 3 * 8 + 5 * 6 = 167, and the same for YOU by
    // symmetry.
    position({{24, 2, ME}, {13, 5, ME}, {8, 3, ME}, {6, 5, ME},
              {1, 2, YOU}, {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU}});
    EXPECT_EQ(model::mypips(), 167);
    EXPECT_EQ(model::yourpips(), 167);
}

TEST_F(BoardTest, LargerAndSmaller) {
    const int cases[][4] = {{6, 1, 6, 1}, {1, 6, 6, 1}, {3, 3, 3, 3}, {-2, 0, 0, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(model::larger(c[0], c[1]), c[2]);
        EXPECT_EQ(model::smaller(c[0], c[1]), c[3]);
    }
}

// Hooks outlive a test object, so the fixture's TearDown relies on this reset to drop them.
// Columns go to 0 as well, which is why SetUp calls setcoordinates afterwards. The move table
// returns to NOMOVE and not to 0, because 0 is a real index, YOU's bar.
TEST_F(BoardTest, ResetEmptiesEverythingAndDropsTheHooks) {
    recordhooks();
    position({{6, 5, ME}});
    model::tomove = ME;
    model::die1 = 3;
    model::movetable[1][6] = 3;
    model::resetmodel();
    EXPECT_EQ(board[6].stones, 0);
    EXPECT_EQ(board[1].col, 0);
    EXPECT_EQ(model::tomove, 0);
    EXPECT_EQ(model::die1, 0);
    EXPECT_EQ(model::movetable[1][6], model::NOMOVE);
    EXPECT_EQ(model::usedrow, model::NOMOVE);
    events.clear();
    model::setpoint(6, 1, ME);
    model::mypips();
    EXPECT_TRUE(events.empty());
}

}  // namespace
