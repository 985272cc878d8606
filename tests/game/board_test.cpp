// The table of points: the small helpers, setpoint, the starting position, Swap and Reverse.
#include <string>

#include "display/render.h"
#include "game/board.h"
#include "game/cube.h"
#include "game/rules.h"
#include "support/gamefixture.h"

namespace {

using game::board;
using game::ME;
using game::YOU;

// The program as initprogram leaves it: coordinates set, the empty frame drawn.
class BoardTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game::setcoordinates();
        display::drawframe("");
    }
    // Reads n cells of one row as raw character codes, so they compare directly with literals such
    // as "\xB2".
    std::string cells(int col, int row, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(machine.ch(c, row));
        return s;
    }
};

TEST_F(BoardTest, SidesBarsAndTrays) {
    struct Case {
        int side, bar, home, other;
    };
    // Anything that is not ME counts as YOU for the bar and as "not YOU" for the tray.
    const Case cases[] = {{ME, 25, 27, YOU}, {YOU, 0, 26, ME}, {0, 0, 27, ME}, {3, 0, 27, ME}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::barpoint(c.side), c.bar) << c.side;
        EXPECT_EQ(game::homepoint(c.side), c.home) << c.side;
        EXPECT_EQ(game::otherside(c.side), c.other) << c.side;
    }
    // Walks the whole table of 28 entries: bar 0, points 1 to 24, bar 25 and the two trays.
    for (int p = 0; p <= 27; ++p) {
        EXPECT_EQ(game::isbar(p), p == 0 || p == 25) << p;
        EXPECT_EQ(game::ishome(p), p == 26 || p == 27) << p;
    }
}

TEST_F(BoardTest, CoordinatesOfTheNormalOrientation) {
    // Columns step by 5 except between 43 and 33, where the gap leaves room for the bar at 38.
    // Points k and 25 - k share a column: 1 and 24 are both at 68.
    const int upper[12] = {68, 63, 58, 53, 48, 43, 33, 28, 23, 18, 13, 8};
    for (int k = 1; k <= 12; ++k) {
        const game::point& top = board[k];
        const game::point& bottom = board[25 - k];
        EXPECT_EQ(top.col, upper[k - 1]) << k;
        // Upper stacks start at row 4 and grow down, lower ones start at row 18 and grow up, with
        // the labels outside them.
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
    // Bars and trays have no number of their own, so their label position stays 0.
    for (const Side& s : {Side{0, 38, 17}, Side{25, 38, 5}, Side{26, 75, 17}, Side{27, 75, 5}}) {
        EXPECT_EQ(board[s.p].col, s.col) << s.p;
        EXPECT_EQ(board[s.p].row, s.row) << s.p;
        EXPECT_EQ(board[s.p].labelcol, 0) << s.p;
        EXPECT_EQ(board[s.p].labelrow, 0) << s.p;
    }
    EXPECT_FALSE(game::reversed());
}

TEST_F(BoardTest, SetpointBelowOneEmptiesThePoint) {
    for (int count : {0, -1, -7}) {
        // Filled again on each pass, so that every count has a real stack to remove.
        game::setpoint(5, 3, ME);
        // YOU is passed as the owner on purpose: an emptied point must end with owner 0 whatever
        // side was named.
        game::setpoint(5, count, YOU);
        EXPECT_EQ(board[5].stones, 0) << count;
        EXPECT_EQ(board[5].owner, 0) << count;
        // The screen follows the table: point 5 (col 48) shows its empty dark pattern again.
        for (int r = 4; r <= 9; ++r) EXPECT_EQ(cells(48, r, 4), "\xB2\xB2  ") << count << " row " << r;
    }
}

TEST_F(BoardTest, StartingPosition) {
    // Values unlike the starting ones, so the checks below show that setupgame() resets them.
    game::tomove = 1;
    game::startcube = 4;
    game::setupgame();

    // Starts all zero, so the points missing from the layout, both bars and both trays are
    // expected empty. A layout row is point, stones, owner.
    int expected[28][2] = {};
    const int layout[][3] = {{1, 2, YOU},  {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU},
                             {24, 2, ME},  {13, 5, ME},  {8, 3, ME},   {6, 5, ME}};
    for (const auto& l : layout) {
        expected[l[0]][0] = l[1];
        expected[l[0]][1] = l[2];
    }
    for (int p = 0; p <= 27; ++p) {
        EXPECT_EQ(board[p].stones, expected[p][0]) << p;
        EXPECT_EQ(board[p].owner, expected[p][1]) << p;
    }
    EXPECT_EQ(game::tomove, 0);
    EXPECT_EQ(game::startcube, 1);
    EXPECT_EQ(game::cubevalue, 1);
    EXPECT_EQ(game::cubeowner, 0);

    // The screen: numbers, cube, HOME, score line and pip counts.
    EXPECT_EQ(cells(8, 2, 62),
              "13   14   15   16   17   18        19   20   21   22   23   24");
    // The screen shows the player's numbers, 25 minus the table index. Single digits are
    // right-aligned in two cells, so the 1 stands at column 69 although its label begins at 68.
    EXPECT_EQ(cells(8, 20, 62),
              "12   11   10    9    8    7         6    5    4    3    2    1");
    EXPECT_EQ(cells(37, 11, 5), "[BAR]");
    EXPECT_EQ(cells(75, 11, 4), "HOME");
    EXPECT_EQ(cells(53, 0, 19), "SCORE:  You 0, Me 0");
    // The counts are printed when asked for (the menu does so on every pass).
    EXPECT_EQ(display::mypips(), 167);
    // YOU's stones have 25 minus the point still to go: 2 x 24 + 5 x 13 + 3 x 8 + 5 x 6 = 167.
    // ME's layout mirrors it and gives the same. These calls also print the counts, so they must
    // come before the two screen checks.
    EXPECT_EQ(display::yourpips(), 167);
    EXPECT_EQ(cells(0, 3, 3), "167");
    EXPECT_EQ(cells(0, 19, 3), "167");

    // Stones: YOU's two on point 1 (col 68, from row 4 down), ME's five on 13 (col 8, from
    // row 18 up), the rest of the point in its shade; the trays empty again.
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(cells(68, r, 4), r <= 5 ? "()  " : "\xB2\xB2  ") << r;
    for (int r = 13; r <= 18; ++r) EXPECT_EQ(cells(8, r, 4), r >= 14 ? "[]  " : "\xB2\xB2  ") << r;
    // The attribute numbers match those in the glyph strings, "^1()^" for YOU and "^2[]^" for ME.
    EXPECT_EQ(machine.attr(68, 4), slat::attrtable[1]);
    EXPECT_EQ(machine.attr(8, 18), slat::attrtable[2]);
    for (int r : {5, 9, 13, 17}) EXPECT_EQ(cells(75, r, 4), "    ") << r;
}

TEST_F(BoardTest, SwapCyclesFourLooksWithoutTouchingThePosition) {
    game::setupgame();
    struct Look {
        const char* me;
        const char* you;
    };
    // One call trades the two sides' looks, the next brings in the other pair of glyphs. The
    // fourth call is back at the starting look, which is why both flags must be 0 after the loop.
    const Look looks[] = {{"^1()^", "^2[]^"},
                          {"^2\xDF\xDF^", "^1\xF0\xF0^"},
                          {"^1\xF0\xF0^", "^2\xDF\xDF^"},
                          {"^2[]^", "^1()^"}};
    for (const Look& l : looks) {
        game::swapglyphs();
        EXPECT_STREQ(game::myglyph, l.me);
        EXPECT_STREQ(game::yourglyph, l.you);
        // Only the drawing may change, so ME's two stones on 24 are checked after each step.
        EXPECT_EQ(board[24].stones, 2);
        EXPECT_EQ(board[24].owner, ME);
    }
    EXPECT_EQ(game::swapped, 0);
    EXPECT_EQ(game::altglyphs, 0);
}

TEST_F(BoardTest, ReverseTwiceGivesBackEveryCoordinate) {
    game::setupgame();
    game::point before[28];
    // Copies the coordinates themselves, since reverseboard() rewrites them in place.
    for (int p = 0; p <= 27; ++p) before[p] = board[p];

    game::reverseboard();
    display::redrawboard();
    EXPECT_TRUE(game::reversed());
    for (int k = 0; k <= 5; ++k) {
        // Columns mirror within a row of twelve: point 1 takes the column point 12 had, going from
        // 68 to 8, and point 13 takes that of 24, going from 8 to 68. Rows stay as they were.
        EXPECT_EQ(board[1 + k].col, before[12 - k].col) << 1 + k;
        EXPECT_EQ(board[13 + k].col, before[24 - k].col) << 13 + k;
    }
    for (int p = 1; p <= 24; ++p) {
        EXPECT_EQ(board[p].labelcol, board[p].col) << p;
        EXPECT_EQ(board[p].row, before[p].row) << p;
    }
    // The trays cross from column 75 to the left edge, while the bars lie on the mirror line and
    // stay at 38.
    EXPECT_EQ(board[26].col, 0);
    EXPECT_EQ(board[27].col, 0);
    EXPECT_EQ(board[0].col, 38);
    EXPECT_EQ(board[25].col, 38);
    EXPECT_EQ(cells(0, 11, 4), "HOME");
    // The word must also be gone from its old place, not just drawn at the new one.
    EXPECT_EQ(cells(75, 11, 4), "    ");
    EXPECT_EQ(cells(8, 2, 62),
              "24   23   22   21   20   19        18   17   16   15   14   13");

    game::reverseboard();
    display::redrawboard();
    // Mirroring twice has to be exact, labels included, or the board would drift with repeated use
    // of Reverse.
    for (int p = 0; p <= 27; ++p) {
        EXPECT_EQ(board[p].col, before[p].col) << p;
        EXPECT_EQ(board[p].row, before[p].row) << p;
        EXPECT_EQ(board[p].labelcol, before[p].labelcol) << p;
        EXPECT_EQ(board[p].labelrow, before[p].labelrow) << p;
    }
    EXPECT_EQ(cells(75, 11, 4), "HOME");
    EXPECT_EQ(cells(0, 11, 4), "    ");
}

TEST_F(BoardTest, ReverseMidGameKeepsEveryStone) {
    game::setupgame();
    // A position with stones on both bars and in both trays.
    game::setpoint(1, 0, 0);
    // Each side still has 15 stones: YOU 2 on the bar, 5 on 12, 3 on 17 and 5 in the tray; ME 1 on
    // the bar, 2 on 24, 5 on 13, 3 on 8, 3 on 6 and 1 in the tray.
    game::setpoint(0, 2, YOU);
    game::setpoint(19, 0, 0);
    game::setpoint(26, 5, YOU);
    game::setpoint(6, 3, ME);
    game::setpoint(25, 1, ME);
    game::setpoint(27, 1, ME);
    game::savedpoint before[28];
    for (int p = 0; p <= 27; ++p) before[p] = {board[p].stones, board[p].owner};

    game::reverseboard();
    display::redrawboard();
    for (int p = 0; p <= 27; ++p) {
        EXPECT_EQ(board[p].stones, before[p].stones) << p;
        EXPECT_EQ(board[p].owner, before[p].owner) << p;
    }
    // The trays moved to the left edge and left nothing behind at column 75.
    EXPECT_EQ(cells(0, 17, 4), "()  ");
    // Five stones stacked up from row 17 reach row 13, so this is the last of YOU's.
    EXPECT_EQ(cells(0, 13, 4), "()  ");
    EXPECT_EQ(cells(0, 5, 4), "[]  ");
    for (int r : {5, 6, 9, 13, 17}) EXPECT_EQ(cells(75, r, 5), "     ") << r;
    // A stone on the bar counts 25 and one in the tray nothing. ME has 25 + 48 + 65 + 24 + 18 =
    // 180.
    EXPECT_EQ(cells(0, 3, 3), "180");
    // YOU has 50 + 65 + 24 = 139.
    EXPECT_EQ(cells(0, 19, 3), "139");
}

TEST_F(BoardTest, ReverseWithEmptyTraysAndBarsLeavesThemOwnerless) {
    game::setupgame();
    game::reverseboard();
    // Moving the trays and bars must not give an empty one an owner, so count and owner both have
    // to stay 0.
    for (int p : {0, 25, 26, 27}) {
        EXPECT_EQ(board[p].stones, 0) << p;
        EXPECT_EQ(board[p].owner, 0) << p;
    }
}

}  // namespace
