// The board's places and looks on the screen: where each point is drawn in both orientations,
// an emptied point drawn, the starting position, Swap, Reverse and the score line.
#include <string>

#include "display/looks.h"
#include "display/render.h"
#include "model/board.h"
#include "support/displayfixture.h"

namespace {

using display::placeof;
using model::ME;
using model::YOU;

// The program as initprogram leaves it: the empty frame drawn.
class BoardTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        display::drawframe("");
    }
};

TEST_F(BoardTest, CoordinatesOfTheNormalOrientation) {
    const int upper[12] = {68, 63, 58, 53, 48, 43, 33, 28, 23, 18, 13, 8};
    for (int k = 1; k <= 12; ++k) {
        const display::place top = placeof(looks, k);
        const display::place bottom = placeof(looks, 25 - k);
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
        const display::place at = placeof(looks, s.p);
        EXPECT_EQ(at.col, s.col) << s.p;
        EXPECT_EQ(at.row, s.row) << s.p;
        EXPECT_EQ(at.labelcol, 0) << s.p;
        EXPECT_EQ(at.labelrow, 0) << s.p;
    }
    EXPECT_EQ(looks.reversed, 0);
}

// Mirrored, the points of each half trade columns end for end; rows, bars and numbers' rows
// stay, and the trays go to the left edge.
TEST_F(BoardTest, MirrorRowsExchangeColumnsWithinEachHalf) {
    display::looks mirrored = looks;
    mirrored.reversed = 1;
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(placeof(mirrored, 1 + k).col, placeof(looks, 12 - k).col) << 1 + k;
        EXPECT_EQ(placeof(mirrored, 12 - k).col, placeof(looks, 1 + k).col) << 12 - k;
        EXPECT_EQ(placeof(mirrored, 13 + k).col, placeof(looks, 24 - k).col) << 13 + k;
        EXPECT_EQ(placeof(mirrored, 24 - k).col, placeof(looks, 13 + k).col) << 24 - k;
    }
    for (int p = 1; p <= 24; ++p) {
        EXPECT_EQ(placeof(mirrored, p).labelcol, placeof(mirrored, p).col) << p;
        EXPECT_EQ(placeof(mirrored, p).row, placeof(looks, p).row) << p;
        EXPECT_EQ(placeof(mirrored, p).labelrow, placeof(looks, p).labelrow) << p;
    }
    for (int p : {0, 25}) EXPECT_EQ(placeof(mirrored, p).col, 38) << "the bars stay: " << p;
    for (int p : {26, 27}) {
        EXPECT_EQ(placeof(mirrored, p).col, 0) << p;
        EXPECT_EQ(placeof(mirrored, p).row, placeof(looks, p).row) << p;
    }
}

TEST_F(BoardTest, SetpointBelowOneEmptiesThePoint) {
    for (int count : {0, -1, -7}) {
        model::setpoint(match.pos, 5, 3, ME);
        display::drawpoint(looks, match.pos, 5);
        ASSERT_EQ(cells(48, 4, 4), "[]  ") << count;
        model::setpoint(match.pos, 5, count, YOU);
        display::drawpoint(looks, match.pos, 5);
        // The screen follows the table: point 5 (col 48) shows its empty dark pattern again.
        for (int r = 4; r <= 9; ++r)
            EXPECT_EQ(cells(48, r, 4), "\xB2\xB2  ") << count << " row " << r;
    }
}

TEST_F(BoardTest, StartingPosition) {
    match.pos = model::startingposition();
    display::redrawboard(looks, match);

    // The screen: numbers, cube, HOME, score line and pip counts.
    EXPECT_EQ(cells(8, 2, 62),
              "13   14   15   16   17   18        19   20   21   22   23   24");
    EXPECT_EQ(cells(8, 20, 62),
              "12   11   10    9    8    7         6    5    4    3    2    1");
    EXPECT_EQ(cells(37, 11, 5), "[BAR]");
    EXPECT_EQ(cells(75, 11, 4), "HOME");
    EXPECT_EQ(cells(53, 0, 19), "SCORE:  You 0, Me 0");
    EXPECT_EQ(cells(0, 3, 3), "167");
    EXPECT_EQ(cells(0, 19, 3), "167");

    // Stones: YOU's two on point 1 (col 68, from row 4 down), ME's five on 13 (col 8, from
    // row 18 up), the rest of the point in its shade; the trays empty.
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(cells(68, r, 4), r <= 5 ? "()  " : "\xB2\xB2  ") << r;
    for (int r = 13; r <= 18; ++r) EXPECT_EQ(cells(8, r, 4), r >= 14 ? "[]  " : "\xB2\xB2  ") << r;
    EXPECT_EQ(machine.attr(68, 4), slat::attrtable[1]);
    EXPECT_EQ(machine.attr(8, 18), slat::attrtable[2]);
    for (int r : {5, 9, 13, 17}) EXPECT_EQ(cells(75, r, 4), "    ") << r;
}

// Each look is seen on the stones as they are drawn next: ME's two on point 24 (col 68, row 18).
TEST_F(BoardTest, SwapCyclesFourLooksOfTheStones) {
    match.pos = model::startingposition();
    struct Look {
        const char* me;
        const char* you;
        const char* drawn;   // ME's stones on the screen
        int attr;            // in the attribute of the glyph's markup
    };
    const Look cycle[] = {{"^1()^", "^2[]^", "()", 1},
                          {"^2\xDF\xDF^", "^1\xF0\xF0^", "\xDF\xDF", 2},
                          {"^1\xF0\xF0^", "^2\xDF\xDF^", "\xF0\xF0", 1},
                          {"^2[]^", "^1()^", "[]", 2}};
    for (const Look& l : cycle) {
        display::swapglyphs(looks);
        EXPECT_STREQ(display::myglyph(looks), l.me);
        EXPECT_STREQ(display::yourglyph(looks), l.you);
        display::drawpoint(looks, match.pos, 24);
        EXPECT_EQ(cells(68, 18, 2), l.drawn) << l.me;
        EXPECT_EQ(cells(68, 17, 2), l.drawn) << l.me;
        EXPECT_EQ(machine.attr(68, 18), slat::attrtable[l.attr]) << l.me;
    }
    EXPECT_EQ(looks, display::looks{}) << "four swaps give the first look back";
}

TEST_F(BoardTest, ReverseTwiceGivesBackEveryCoordinate) {
    match.pos = model::startingposition();
    display::redrawboard(looks, match);
    const display::looks before = looks;

    display::reverseboard(looks);
    display::redrawboard(looks, match);
    EXPECT_EQ(looks.reversed, 1);
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(placeof(looks, 1 + k).col, placeof(before, 12 - k).col) << 1 + k;
        EXPECT_EQ(placeof(looks, 13 + k).col, placeof(before, 24 - k).col) << 13 + k;
    }
    for (int p = 1; p <= 24; ++p) {
        EXPECT_EQ(placeof(looks, p).labelcol, placeof(looks, p).col) << p;
        EXPECT_EQ(placeof(looks, p).row, placeof(before, p).row) << p;
    }
    EXPECT_EQ(placeof(looks, 26).col, 0);
    EXPECT_EQ(placeof(looks, 27).col, 0);
    EXPECT_EQ(placeof(looks, 0).col, 38);
    EXPECT_EQ(placeof(looks, 25).col, 38);
    EXPECT_EQ(cells(0, 11, 4), "HOME");
    EXPECT_EQ(cells(75, 11, 4), "    ");
    EXPECT_EQ(cells(8, 2, 62),
              "24   23   22   21   20   19        18   17   16   15   14   13");
    // ME's five on 13 now stand at the right end of the lower half.
    EXPECT_EQ(cells(68, 18, 4), "[]  ");

    display::reverseboard(looks);
    display::redrawboard(looks, match);
    EXPECT_EQ(looks, before);
    for (int p = 0; p <= 27; ++p) {
        const display::place now = placeof(looks, p), then = placeof(before, p);
        EXPECT_EQ(now.col, then.col) << p;
        EXPECT_EQ(now.row, then.row) << p;
        EXPECT_EQ(now.labelcol, then.labelcol) << p;
        EXPECT_EQ(now.labelrow, then.labelrow) << p;
    }
    EXPECT_EQ(cells(75, 11, 4), "HOME");
    EXPECT_EQ(cells(0, 11, 4), "    ");
    EXPECT_EQ(cells(8, 2, 62),
              "13   14   15   16   17   18        19   20   21   22   23   24");
}

TEST_F(BoardTest, ReverseMidGameKeepsEveryStone) {
    // A position with stones on both bars and in both trays, drawn the normal way round.
    model::position& pos = match.pos;
    pos = model::startingposition();
    model::setpoint(pos, 1, 0, 0);
    model::setpoint(pos, 0, 2, YOU);
    model::setpoint(pos, 19, 0, 0);
    model::setpoint(pos, 26, 5, YOU);
    model::setpoint(pos, 6, 3, ME);
    model::setpoint(pos, 25, 1, ME);
    model::setpoint(pos, 27, 1, ME);
    display::redrawboard(looks, match);
    ASSERT_EQ(cells(75, 17, 4), "()  ");
    ASSERT_EQ(cells(75, 5, 4), "[]  ");

    display::reverseboard(looks);
    display::redrawboard(looks, match);
    // The trays moved to the left edge and left nothing behind at column 75.
    EXPECT_EQ(cells(0, 17, 4), "()  ");
    EXPECT_EQ(cells(0, 13, 4), "()  ");
    EXPECT_EQ(cells(0, 5, 4), "[]  ");
    for (int r : {5, 6, 9, 13, 17}) EXPECT_EQ(cells(75, r, 5), "     ") << r;
    // The bars where they were.
    EXPECT_EQ(cells(38, 17, 4), "()\xB3 ");
    EXPECT_EQ(cells(38, 16, 4), "()\xB3 ");
    EXPECT_EQ(cells(38, 5, 4), "[]\xB3 ");
    EXPECT_EQ(cells(0, 3, 3), "180");
    EXPECT_EQ(cells(0, 19, 3), "139");
}

// Empty trays and bars are drawn as empty places wherever Reverse puts them.
TEST_F(BoardTest, ReverseWithEmptyTraysAndBarsDrawsThemEmpty) {
    match.pos = model::startingposition();
    display::redrawboard(looks, match);
    display::reverseboard(looks);
    display::redrawboard(looks, match);
    for (int r : {5, 6, 7, 8, 9, 13, 14, 15, 16, 17}) {
        EXPECT_EQ(cells(0, r, 4), "    ") << "tray row " << r;
        EXPECT_EQ(cells(38, r, 4), "\xB3\xBA\xB3 ") << "bar row " << r;
    }
}

TEST_F(BoardTest, ScoreLineBlanksTheRestOfRowZero) {
    slat::cursorto(39, 0);
    slat::writetext("leftover text that runs on to column 79 ......");
    match.yourscore = 12;
    match.myscore = 345;
    display::showscore(match);
    EXPECT_EQ(cells(39, 0, 14), std::string(14, ' '));
    EXPECT_EQ(cells(53, 0, 27), "SCORE:  You 12, Me 345     ");
}

}  // namespace
