// The table of points: the small helpers, setpoint, the pip counts, the layout of a new game and
// the values a fresh position, match and move table start with.
#include <utility>
#include <vector>

#include "model/match.h"
#include "modelfixture.h"

namespace {

using model::ME;
using model::YOU;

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

TEST_F(BoardTest, SetpointStoresOnlyItsPointAndBelowOneEmptiesIt) {
    model::position pos = lay({{4, 2, YOU}}, YOU, 3, 5);
    model::setpoint(pos, 5, 3, ME);
    model::setpoint(pos, 26, 15, YOU);
    EXPECT_EQ(pos, lay({{4, 2, YOU}, {5, 3, ME}, {26, 15, YOU}}, YOU, 3, 5));
    // A count below 1 empties the point whatever side it names.
    for (int count : {0, -1, -7}) {
        model::setpoint(pos, 5, 3, ME);
        model::setpoint(pos, 5, count, YOU);
        EXPECT_EQ(pos.board[5].stones, 0) << count;
        EXPECT_EQ(pos.board[5].owner, 0) << count;
        EXPECT_EQ(pos, lay({{4, 2, YOU}, {26, 15, YOU}}, YOU, 3, 5)) << count;
    }
}

TEST_F(BoardTest, PipCountsCountTheBarsAndNotTheTrays) {
    model::position pos =
        lay({{25, 1, ME}, {3, 4, ME}, {27, 10, ME}, {0, 2, YOU}, {20, 1, YOU}, {26, 12, YOU}});
    EXPECT_EQ(model::mypips(pos), 37);
    EXPECT_EQ(model::yourpips(pos), 55);

    pos = lay({{24, 2, ME}, {13, 5, ME}, {8, 3, ME}, {6, 5, ME},
               {1, 2, YOU}, {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU}});
    EXPECT_EQ(model::mypips(pos), 167);
    EXPECT_EQ(model::yourpips(pos), 167);
}

TEST_F(BoardTest, LargerAndSmaller) {
    const int cases[][4] = {{6, 1, 6, 1}, {1, 6, 6, 1}, {3, 3, 3, 3}, {-2, 0, 0, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(model::larger(c[0], c[1]), c[2]);
        EXPECT_EQ(model::smaller(c[0], c[1]), c[3]);
    }
}

// The set-up is seen as stones leaving the trays: the trays filled, then each step in its fixed
// order.  The game draws every step as it is stored, so the order is what the player sees.
TEST_F(BoardTest, SetupLaysTheStonesOutFromTheTraysInOrder) {
    const std::vector<std::pair<int, int>> laid = {
        {27, 15}, {26, 15}, {26, 13}, {1, 2},  {26, 8}, {12, 5}, {26, 5}, {17, 3}, {26, 0},
        {19, 5},  {27, 10}, {6, 5},   {27, 7}, {8, 3},  {27, 2}, {13, 5}, {27, 0}, {24, 2}};
    ASSERT_EQ(model::LAYOUTSTEPS, static_cast<int>(laid.size()));
    model::position pos;
    std::vector<std::pair<int, int>> seen;
    for (const model::layoutstep& s : model::layout) {
        model::setpoint(pos, s.p, s.count, s.side);
        seen.push_back({s.p, pos.board[s.p].stones});
        // A tray gives up the stones its point then takes: after each point's step both sides
        // have their 15 stones.
        if (!model::ishome(s.p)) {
            int mine = 0, yours = 0;
            for (const model::point& pt : pos.board)
                (pt.owner == ME ? mine : yours) += pt.owner ? pt.stones : 0;
            EXPECT_EQ(mine, 15) << "after point " << s.p;
            EXPECT_EQ(yours, 15) << "after point " << s.p;
        }
    }
    EXPECT_EQ(seen, laid);
    EXPECT_EQ(pos, model::startingposition());
}

TEST_F(BoardTest, StartingPosition) {
    const model::position pos = model::startingposition();
    int expected[28][2] = {};
    const int layout[][3] = {{1, 2, YOU},  {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU},
                             {24, 2, ME},  {13, 5, ME},  {8, 3, ME},   {6, 5, ME}};
    for (const auto& l : layout) {
        expected[l[0]][0] = l[1];
        expected[l[0]][1] = l[2];
    }
    for (int p = 0; p <= 27; ++p) {
        EXPECT_EQ(pos.board[p].stones, expected[p][0]) << p;
        EXPECT_EQ(pos.board[p].owner, expected[p][1]) << p;
    }
    EXPECT_EQ(pos.tomove, 0);
    EXPECT_EQ(pos.die1, 0);
    EXPECT_EQ(pos.die2, 0);
    EXPECT_EQ(model::mypips(pos), 167);
    EXPECT_EQ(model::yourpips(pos), 167);
}

// What resetmodel once brought back is now simply what a new value holds.
TEST_F(BoardTest, AFreshValueIsTheStart) {
    const model::position pos;
    for (int p = 0; p < model::POINTS; ++p) {
        EXPECT_EQ(pos.board[p].stones, 0) << p;
        EXPECT_EQ(pos.board[p].owner, 0) << p;
    }
    EXPECT_EQ(pos.tomove, 0);
    EXPECT_EQ(pos.die1, 0);
    EXPECT_EQ(pos.die2, 0);

    const model::movetable table;
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < model::POINTS; ++p)
            EXPECT_EQ(table.to[r][p], model::NOMOVE) << r << " " << p;
    EXPECT_EQ(model::allblocked(table), 1);

    const model::match m;
    EXPECT_EQ(m.pos, pos);
    EXPECT_EQ(m.cubevalue, 1);
    EXPECT_EQ(m.cubeowner, 0);
    EXPECT_EQ(m.startcube, 1);
    EXPECT_EQ(m.myscore, 0);
    EXPECT_EQ(m.yourscore, 0);
    EXPECT_EQ(m.length, 0);
    EXPECT_FALSE(m.crawford);
    EXPECT_FALSE(m.postcrawford);
}

}  // namespace
