// The board's commands on the screen: setpoint drawn, the starting position, Swap, Reverse.
#include <string>
#include <utility>
#include <vector>

#include "display/board.h"
#include "display/render.h"
#include "model/board.h"
#include "model/cube.h"
#include "model/rules.h"
#include "model/score.h"
#include "support/displayfixture.h"

namespace {

using model::board;
using model::ME;
using model::YOU;

// The program as initprogram leaves it: coordinates set, the empty frame drawn.
class BoardTest : public DisplayTest {
protected:
    // The coordinates are set before any test calls setpoint, because the tests look for the drawn
    // stones at fixed columns and rows.
    void SetUp() override {
        DisplayTest::SetUp();
        model::setcoordinates();
        display::drawframe("");
    }
    // Returns the raw character codes. The cast to char lets codes above 0x7F compare equal to the
    // "\xB2" escapes in the expected strings.
    std::string cells(int col, int row, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(machine.ch(c, row));
        return s;
    }
};

TEST_F(BoardTest, SetpointBelowOneEmptiesThePoint) {
    for (int count : {0, -1, -7}) {
        // Three stones go back on the point in each pass, so the zeros below come from the second
        // call alone. That call names YOU, which shows that a count below one clears the owner
        // whatever side is passed.
        model::setpoint(5, 3, ME);
        model::setpoint(5, count, YOU);
        EXPECT_EQ(board[5].stones, 0) << count;
        EXPECT_EQ(board[5].owner, 0) << count;
        // The screen follows the table: point 5 (col 48) shows its empty dark pattern again.
        for (int r = 4; r <= 9; ++r) EXPECT_EQ(cells(48, r, 4), "\xB2\xB2  ") << count << " row " << r;
    }
}

TEST_F(BoardTest, StartingPosition) {
    // Both start away from the values expected after setupgame (0 and 1), so the checks below fail
    // if it leaves them alone.
    model::tomove = 1;
    model::startcube = 4;
    display::setupgame();

    // Zero-filled, so a point that layout does not name is expected empty and ownerless, the bars
    // (0, 25) and trays (26, 27) included. Each layout entry is point, stones, owner, with fifteen
    // stones to a side.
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
    EXPECT_EQ(model::tomove, 0);
    EXPECT_EQ(model::startcube, 1);
    EXPECT_EQ(model::cubevalue, 1);
    EXPECT_EQ(model::cubeowner, 0);

    // The screen: numbers, cube, HOME, score line and pip counts.
    EXPECT_EQ(cells(8, 2, 62),
              "13   14   15   16   17   18        19   20   21   22   23   24");
    // The numbers shown run opposite to the board's indices: point p is labelled 25 - p, so point
    // 24 at column 68 carries the 1 that ends this row.
    EXPECT_EQ(cells(8, 20, 62),
              "12   11   10    9    8    7         6    5    4    3    2    1");
    EXPECT_EQ(cells(37, 11, 5), "[BAR]");
    EXPECT_EQ(cells(75, 11, 4), "HOME");
    EXPECT_EQ(cells(53, 0, 19), "SCORE:  You 0, Me 0");
    // The counts are printed when asked for (the menu does so on every pass).
    EXPECT_EQ(model::mypips(), 167);
    // A YOU stone on point p counts 25 - p: 2*24 + 5*13 + 3*8 + 5*6 = 167. ME's stones count p
    // itself and give the same sum from 24, 13, 8 and 6.
    EXPECT_EQ(model::yourpips(), 167);
    EXPECT_EQ(cells(0, 3, 3), "167");
    EXPECT_EQ(cells(0, 19, 3), "167");

    // Stones: YOU's two on point 1 (col 68, from row 4 down), ME's five on 13 (col 8, from
    // row 18 up), the rest of the point in its shade; the trays empty again.
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(cells(68, r, 4), r <= 5 ? "()  " : "\xB2\xB2  ") << r;
    // Five stones growing up from row 18 reach row 14, which leaves row 13 alone in the point's
    // shade.
    for (int r = 13; r <= 18; ++r) EXPECT_EQ(cells(8, r, 4), r >= 14 ? "[]  " : "\xB2\xB2  ") << r;
    EXPECT_EQ(machine.attr(68, 4), slat::attrtable[1]);
    EXPECT_EQ(machine.attr(8, 18), slat::attrtable[2]);
    // These are the first and last rows of the two trays' five-row stacks.
    for (int r : {5, 9, 13, 17}) EXPECT_EQ(cells(75, r, 4), "    ") << r;
}

// The set-up is seen as stones leaving the trays: after the empty board, each setpoint in its
// fixed order draws its point.
TEST_F(BoardTest, SetupLaysTheStonesOutFromTheTraysInOrder) {
    // Static because the hook's lambda captures nothing and can reach only such a variable. It
    // outlives the test, hence the clear before use.
    static std::vector<std::pair<int, int>> drawn;
    drawn.clear();
    model::setpointhook([](int p) {
        drawn.push_back({p, board[p].stones});
        display::drawpoint(p);
    });
    display::setupgame();
    // Each pair is a point and its stones at the moment it was drawn. A tray is lowered before its
    // stones land: 26 goes 15, 13, 8, 5, 0 as 2, 5, 3 and 5 stones leave, and 27 goes 15, 10, 7,
    // 2, 0.
    const std::vector<std::pair<int, int>> laid = {
        {27, 15}, {26, 15}, {26, 13}, {1, 2},  {26, 8}, {12, 5}, {26, 5}, {17, 3}, {26, 0},
        {19, 5},  {27, 10}, {6, 5},   {27, 7}, {8, 3},  {27, 2}, {13, 5}, {27, 0}, {24, 2}};
    // An ASSERT, since the lines below index the first 28 entries and step 28 past the beginning,
    // which a shorter record would not allow.
    ASSERT_EQ(drawn.size(), 28u + laid.size()) << "the empty board's redraw, then the lay-out";
    for (int p = 0; p < 28; ++p) EXPECT_EQ(drawn[p], std::make_pair(p, 0)) << p;
    const std::vector<std::pair<int, int>> after(drawn.begin() + 28, drawn.end());
    EXPECT_EQ(after, laid);
}

TEST_F(BoardTest, SwapCyclesFourLooksWithoutTouchingThePosition) {
    display::setupgame();
    struct Look {
        const char* me;
        const char* you;
    };
    const Look looks[] = {{"^1()^", "^2[]^"},
                          {"^2\xDF\xDF^", "^1\xF0\xF0^"},
                          {"^1\xF0\xF0^", "^2\xDF\xDF^"},
                          {"^2[]^", "^1()^"}};
    // The first and third swaps exchange the two sides' looks, the second brings in the other pair
    // of glyphs, and the fourth returns to the look the game starts with, so both flags end at 0.
    // Point 24 stands for the position.
    for (const Look& l : looks) {
        display::swapglyphs();
        EXPECT_STREQ(display::myglyph, l.me);
        EXPECT_STREQ(display::yourglyph, l.you);
        EXPECT_EQ(board[24].stones, 2);
        EXPECT_EQ(board[24].owner, ME);
    }
    EXPECT_EQ(display::swapped, 0);
    EXPECT_EQ(display::altglyphs, 0);
}

TEST_F(BoardTest, ReverseTwiceGivesBackEveryCoordinate) {
    display::setupgame();
    model::point before[28];
    for (int p = 0; p <= 27; ++p) before[p] = board[p];

    display::reverseboard();
    display::redrawboard();
    EXPECT_TRUE(model::reversed());
    // The mirror runs within each half of the numbering: for k = 0 point 1 takes column 8 from
    // point 12, and for k = 5 point 6 takes column 33 from point 7. Rows stay as they were, so no
    // point changes between top and bottom.
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(board[1 + k].col, before[12 - k].col) << 1 + k;
        EXPECT_EQ(board[13 + k].col, before[24 - k].col) << 13 + k;
    }
    for (int p = 1; p <= 24; ++p) {
        EXPECT_EQ(board[p].labelcol, board[p].col) << p;
        EXPECT_EQ(board[p].row, before[p].row) << p;
    }
    EXPECT_EQ(board[26].col, 0);
    EXPECT_EQ(board[27].col, 0);
    EXPECT_EQ(board[0].col, 38);
    EXPECT_EQ(board[25].col, 38);
    EXPECT_EQ(cells(0, 11, 4), "HOME");
    EXPECT_EQ(cells(75, 11, 4), "    ");
    EXPECT_EQ(cells(8, 2, 62),
              "24   23   22   21   20   19        18   17   16   15   14   13");

    display::reverseboard();
    display::redrawboard();
    // Compared with the copy taken before the first reversal, so an error that both reversals
    // share in one direction would add up and show. Bars, trays and label rows are covered here
    // too.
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
    display::setupgame();
    // A position with stones on both bars and in both trays.
    model::setpoint(1, 0, 0);
    // setpoint changes one point only, so the counts are chosen to keep fifteen a side: YOU 2 + 5
    // + 3 + 5, ME 3 + 1 + 1 + 2 + 5 + 3.
    model::setpoint(0, 2, YOU);
    model::setpoint(19, 0, 0);
    model::setpoint(26, 5, YOU);
    model::setpoint(6, 3, ME);
    model::setpoint(25, 1, ME);
    model::setpoint(27, 1, ME);
    model::savedpoint before[28];
    for (int p = 0; p <= 27; ++p) before[p] = {board[p].stones, board[p].owner};

    display::reverseboard();
    display::redrawboard();
    for (int p = 0; p <= 27; ++p) {
        EXPECT_EQ(board[p].stones, before[p].stones) << p;
        EXPECT_EQ(board[p].owner, before[p].owner) << p;
    }
    // The trays moved to the left edge and left nothing behind at column 75.
    EXPECT_EQ(cells(0, 17, 4), "()  ");
    EXPECT_EQ(cells(0, 13, 4), "()  ");
    EXPECT_EQ(cells(0, 5, 4), "[]  ");
    for (int r : {5, 6, 9, 13, 17}) EXPECT_EQ(cells(75, r, 5), "     ") << r;
    // ME has 25 + 2*24 + 5*13 + 3*8 + 3*6 = 180, and YOU 2*25 + 5*13 + 3*8 = 139; the tray stones
    // add nothing. The test never calls mypips or yourpips, so the calls above must have printed
    // these.
    EXPECT_EQ(cells(0, 3, 3), "180");
    EXPECT_EQ(cells(0, 19, 3), "139");
}

TEST_F(BoardTest, ReverseWithEmptyTraysAndBarsLeavesThemOwnerless) {
    display::setupgame();
    display::reverseboard();
    // No redraw is needed, as only the table is read. An empty place must keep owner 0 and not
    // pick up a side when it is mirrored.
    for (int p : {0, 25, 26, 27}) {
        EXPECT_EQ(board[p].stones, 0) << p;
        EXPECT_EQ(board[p].owner, 0) << p;
    }
}

}  // namespace

namespace {

TEST_F(BoardTest, ScoreLineBlanksTheRestOfRowZero) {
    // Fills the row from column 39 to its end, so blanks found later were written by showscore.
    slat::cursorto(39, 0);
    slat::writetext("leftover text that runs on to column 79 ......");
    model::yourscore = 12;
    model::myscore = 345;
    display::showscore();
    EXPECT_EQ(cells(39, 0, 14), std::string(14, ' '));
    // The score takes 22 cells, columns 53 to 74, and the five blanks after it reach column 79.
    EXPECT_EQ(cells(53, 0, 27), "SCORE:  You 12, Me 345     ");
}

}  // namespace
