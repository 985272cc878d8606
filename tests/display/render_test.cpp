// The board on the screen: the frame, stacks of stones, the cube's three places, pip counts.
#include <string>

#include "display/looks.h"
#include "display/render.h"
#include "model/board.h"
#include "support/displayfixture.h"

namespace {

using model::ME;
using model::YOU;

class RenderTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        display::drawframe("Pick a card");
    }
    // Stores the stones in the test's position and draws the point, as the game does.
    void setpoint(int p, int count, int side) {
        model::setpoint(match.pos, p, count, side);
        display::drawpoint(looks, match.pos, p);
    }
};

// One screen row of 80 blanks with the given texts placed at their columns.
struct Put {
    int col;
    std::string text;
};
std::string rowof(std::initializer_list<Put> puts) {
    std::string row(80, ' ');
    for (const Put& p : puts) row.replace(p.col, p.text.size(), p.text);
    return row;
}

const std::string D31(31, '\xCD');

std::string pointsrow(const char* a, const char* b) {
    // a at the columns 8, 18, 28, 43, 53, 63; b at 13, 23, 33, 48, 58, 68.
    return rowof({{5, "\xBA\xB3"}, {8, a}, {13, b}, {18, a}, {23, b}, {28, a}, {33, b},
                  {38, "\xB3\xBA\xB3"}, {43, a}, {48, b}, {53, a}, {58, b}, {63, a}, {68, b},
                  {72, "\xB3\xBA"}});
}

TEST_F(RenderTest, EmptyFrameCellByCell) {
    const std::string top = rowof({{5, "\xC9\xD1" + D31 + "\xB8o\xD5" + D31 + "\xD1\xBB"}});
    const std::string bottom = rowof({{5, "\xC8\xCF" + D31 + "\xBEo\xD4" + D31 + "\xCF\xBC"}});
    const std::string upper = pointsrow("\xB0\xB0", "\xB2\xB2");
    const std::string lower = pointsrow("\xB2\xB2", "\xB0\xB0");
    const std::string middle = rowof({{5, "\xBA\xB3"}, {38, "\xB3\xBA\xB3"}, {72, "\xB3\xBA"}});

    EXPECT_EQ(screenrow(3), top);
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(screenrow(r), upper) << r;
    for (int r = 10; r <= 12; ++r) EXPECT_EQ(screenrow(r), middle) << r;
    for (int r = 13; r <= 18; ++r) EXPECT_EQ(screenrow(r), lower) << r;
    EXPECT_EQ(screenrow(19), bottom);

    // Title: the name ends at column 35, the version text starts at 36 with ".61" and two blanks.
    const std::string title = screenrow(0);
    EXPECT_EQ(title.substr(0, 36), "     The Quorrelby Game of TABULORIX");
    EXPECT_EQ(title.substr(36, 5), ".61  ");
    EXPECT_NE(title.substr(41, 10), std::string(10, ' ')) << "a release line follows";
    EXPECT_EQ(std::string(display::titletext).rfind("The Quorrelby Game of TABULORIX.61  ", 0), 0u);

    EXPECT_EQ(screenrow(23), rowof({{5, "Pick a card"}}));
    // Only the frame: no numbers, no stones, no cube.
    for (int r : {1, 2, 20, 21, 22, 24}) EXPECT_EQ(screenrow(r), std::string(80, ' ')) << r;
    EXPECT_EQ(machine.attr(5, 3), slat::attrtable[0]);
    EXPECT_GE(machine.cursorstart & 0x20, 0x20) << "the cursor stays hidden";
}

TEST_F(RenderTest, NextRowStepsAwayFromTheEdge) {
    const int cases[][2] = {{4, 5}, {8, 9}, {9, 10}, {10, 9}, {18, 17}, {14, 13}};
    for (const auto& c : cases) EXPECT_EQ(display::nextrow(c[0]), c[1]) << c[0];
}

// Stacks on playing points: six to a column, then one character to the right.
TEST_F(RenderTest, StacksOfManyStones) {
    struct Case {
        int p, count, side;
        const char* rows[6];   // the four cells at the point's column, from its edge row on
    };
    const Case cases[] = {
        {1, 7, YOU, {"(() ", "()  ", "()  ", "()  ", "()  ", "()  "}},
        {2, 6, ME, {"[]  ", "[]  ", "[]  ", "[]  ", "[]  ", "[]  "}},
        {24, 15, ME, {"[[[]", "[[[]", "[[[]", "[[] ", "[[] ", "[[] "}},
        {13, 12, YOU, {"(() ", "(() ", "(() ", "(() ", "(() ", "(() "}},
    };
    for (const Case& c : cases) {
        setpoint(c.p, c.count, c.side);
        const display::place at = display::placeof(looks, c.p);
        int r = at.row;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(cells(at.col, r, 4), c.rows[i]) << "point " << c.p << " row " << r;
            r = display::nextrow(r);
        }
    }
}

// Fifteen in a tray: three overlapping columns of five, at the right edge or, reversed, the left.
TEST_F(RenderTest, FullTraysInBothOrientations) {
    for (bool reverse : {false, true}) {
        if (reverse) display::reverseboard(looks);
        const int col = reverse ? 0 : 75;
        setpoint(27, 15, ME);
        setpoint(26, 15, YOU);
        for (int r = 5; r <= 9; ++r) EXPECT_EQ(cells(col, r, 5), "[[[] ") << reverse << " row " << r;
        for (int r = 13; r <= 17; ++r) EXPECT_EQ(cells(col, r, 5), "((() ") << reverse << " row " << r;
        EXPECT_EQ(cells(col, 4, 4), "    ") << "nothing above the tray";
        EXPECT_EQ(cells(col, 12, 4), "    ") << "nothing below the tray";
        setpoint(27, 0, 0);
        setpoint(26, 0, 0);
        for (int r : {5, 6, 7, 8, 9, 13, 14, 15, 16, 17})
            EXPECT_EQ(cells(col, r, 4), "    ") << reverse << " row " << r;
    }
}

TEST_F(RenderTest, BarsStackFiveToAColumnOnTheirPattern) {
    setpoint(25, 6, ME);
    setpoint(0, 1, YOU);
    // ME's bar grows down from row 5, the sixth stone starting a second column.
    EXPECT_EQ(cells(38, 5, 4), "[[] ");
    for (int r = 6; r <= 9; ++r) EXPECT_EQ(cells(38, r, 4), "[]\xB3 ") << r;
    // YOU's bar grows up from row 17; the rest keeps the bar's own pattern.
    EXPECT_EQ(cells(38, 17, 4), "()\xB3 ");
    for (int r = 13; r <= 16; ++r) EXPECT_EQ(cells(38, r, 4), "\xB3\xBA\xB3 ") << r;
}

// The shaded pairs are fixed on the screen: a mirrored empty board looks the same.
TEST_F(RenderTest, EmptyPointsKeepTheirShadeAfterReverse) {
    display::redrawboard(looks, match);
    std::string before[25];
    for (int r = 4; r <= 18; ++r) before[r] = screenrow(r);
    display::reverseboard(looks);
    display::redrawboard(looks, match);
    for (int r = 4; r <= 18; ++r) {
        if (r == 11) continue;   // the HOME label moved
        EXPECT_EQ(screenrow(r), before[r]) << r;
    }
    EXPECT_EQ(cells(0, 11, 4), "HOME");
}

TEST_F(RenderTest, CubeInItsThreePlaces) {
    struct Middle {
        int start;
        const char* shown;
    };
    for (const Middle& m : {Middle{1, "[BAR]"}, Middle{2, "[ 2 ]"}, Middle{8, "[ 8 ]"},
                            Middle{16, "[016]"}, Middle{64, "[064]"}}) {
        // Wherever the cube stood, it is then only in the middle.
        display::showmycube(32);
        display::showyourcube(32);
        display::showcentrecube(m.start);
        EXPECT_EQ(cells(37, 11, 5), m.shown) << m.start;
        for (int r : {2, 3, 19, 20}) EXPECT_EQ(cells(75, r, 5), "     ") << m.start << " row " << r;
    }

    display::showmycube(4);
    EXPECT_EQ(cells(75, 2, 5), "CUBE ");
    EXPECT_EQ(cells(75, 3, 5), "[4]  ");
    EXPECT_EQ(machine.attr(75, 2), slat::attrtable[3]);
    EXPECT_EQ(cells(37, 11, 5), " BAR ");
    EXPECT_EQ(machine.attr(37, 11), slat::attrtable[2]);
    EXPECT_EQ(machine.attr(41, 11), slat::attrtable[2]);

    display::clearmycube();
    display::showyourcube(128);
    EXPECT_EQ(cells(75, 2, 5), "     ");
    EXPECT_EQ(cells(75, 3, 5), "     ");
    EXPECT_EQ(cells(75, 19, 5), "CUBE ");
    EXPECT_EQ(cells(75, 20, 5), "[128]");
    EXPECT_EQ(cells(37, 11, 5), " BAR ") << "the bar label is left as it was";
    // The frame's bottom edge right of the slot is untouched by the cube.
    EXPECT_EQ(machine.ch(73, 19), 0xBC);

    display::showcentrecube(1);
    EXPECT_EQ(cells(75, 19, 5), "     ");
    EXPECT_EQ(cells(75, 20, 5), "     ");
    EXPECT_EQ(cells(37, 11, 5), "[BAR]");
}

// A redraw on a fresh frame puts the cube back where its owner has it.
TEST_F(RenderTest, RedrawKeepsTheCubeWithItsOwner) {
    match.pos = model::startingposition();
    match.cubevalue = 2;
    match.cubeowner = ME;
    display::drawframe("again");
    display::redrawboard(looks, match);
    EXPECT_EQ(cells(75, 2, 4), "CUBE");
    EXPECT_EQ(cells(75, 3, 5), "[2]  ");
    EXPECT_EQ(cells(37, 11, 5), " BAR ");
    EXPECT_EQ(cells(75, 19, 5), "     ");

    match.cubevalue = 16;
    match.cubeowner = YOU;
    display::drawframe("again");
    display::redrawboard(looks, match);
    EXPECT_EQ(cells(75, 19, 4), "CUBE");
    EXPECT_EQ(cells(75, 20, 5), "[16] ");
    EXPECT_EQ(cells(75, 2, 5), "     ");

    // In the middle it shows the start value, not the stake.
    match.cubevalue = 16;
    match.cubeowner = 0;
    match.startcube = 4;
    display::redrawboard(looks, match);
    EXPECT_EQ(cells(37, 11, 5), "[ 4 ]");
    EXPECT_EQ(cells(75, 19, 5), "     ");
    EXPECT_EQ(cells(75, 20, 5), "     ");
}

TEST_F(RenderTest, DiceAreasAreBlanked) {
    slat::cursorto(0, 11);
    slat::writetext(std::string(74, 'x').c_str());
    display::cleardice();
    EXPECT_EQ(cells(11, 11, 20), "x" + std::string(18, ' ') + "x");
    EXPECT_EQ(cells(46, 11, 20), "x" + std::string(18, ' ') + "x");
}

TEST_F(RenderTest, PipCounts) {
    setpoint(25, 1, ME);   // the bar counts 25 for ME
    setpoint(3, 4, ME);
    setpoint(27, 10, ME);  // a tray counts nothing
    setpoint(0, 2, YOU);   // and 25 for YOU
    setpoint(20, 1, YOU);
    setpoint(26, 12, YOU);
    display::showpips(looks, match.pos);
    EXPECT_EQ(cells(0, 3, 3), "037");
    EXPECT_EQ(cells(0, 19, 3), "055");
    EXPECT_EQ(machine.attr(0, 3), slat::attrtable[0]);
    EXPECT_EQ(machine.ch(5, 3), 0xC9) << "the count leaves the frame alone";
    display::showpipcount(looks, YOU, 167);
    EXPECT_EQ(cells(0, 19, 3), "167");
    EXPECT_EQ(cells(0, 3, 3), "037");

    display::blankpips();
    EXPECT_EQ(cells(0, 3, 3), "   ");
    EXPECT_EQ(cells(0, 19, 3), "   ");

    // With the counts not shown, nothing is written.
    looks.showpips = 0;
    display::showpips(looks, match.pos);
    display::showpipcount(looks, ME, 37);
    EXPECT_EQ(cells(0, 3, 3), "   ");
    EXPECT_EQ(cells(0, 19, 3), "   ");
    display::redrawboard(looks, match);
    EXPECT_EQ(cells(0, 3, 3), "   ");
    EXPECT_EQ(cells(0, 19, 3), "   ");
}

}  // namespace
