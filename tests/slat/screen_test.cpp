/*
 * These tests drive the library's window, cursor, cell, scrolling, framing and page calls on an
 * in-memory machine, then compare the library's globals with the machine's cells, cursor and bell
 * count. Window, logical cursor (currow, curcol), current attribute and tracking flag are shared
 * global state, so the fixture resets them before a test, while cases looped inside one test
 * inherit what the previous case left. Coordinates start at 0 and window edges are inclusive.
 * Painting a position-dependent pattern first lets a test tell untouched cells from moved or
 * overwritten ones.
 */
#include <array>

#include "slat/cells.h"
#include "support/fixtures.h"

using namespace slat;

namespace {

// The fields are in the order setwindow and getwindow take them, and both edges belong to the
// window, so {3, 4, 4, 5} is two columns by two rows. The defaulted equality lets one EXPECT_EQ
// compare all four edges.
struct window {
    int left, top, right, bottom;
    bool operator==(const window&) const = default;
};

window current() {
    window w{};
    getwindow(&w.left, &w.top, &w.right, &w.bottom);
    return w;
}

class ScreenTest : public LibraryTest {
protected:
    // The base SetUp has to run first: it installs the machine and resets the library, and
    // initscreen then reads its starting mode from that machine.
    void SetUp() override {
        LibraryTest::SetUp();
        initscreen(3);
    }
};

}  // namespace

// Edges are clamped to columns 0 to 79 and rows 0 to 24, and what remains must still have right >
// left and bottom > top. For {100, 0, 120, 10} both side edges clamp to 79, which leaves no width,
// so the window becomes {1, 1, 78, 23} and the bell sounds once. Clamping alone is silent.
TEST_F(ScreenTest, SetWindowClampsOrFallsBackWithABeep) {
    struct Case {
        window asked, got;
        int bells;
    } cases[] = {
        {{10, 5, 10, 8}, {1, 1, 78, 23}, 1},      // no width
        {{3, 9, 40, 9}, {1, 1, 78, 23}, 1},       // no height
        {{20, 5, 10, 8}, {1, 1, 78, 23}, 1},      // reversed
        {{-5, -1, 100, 30}, {0, 0, 79, 24}, 0},   // clamped to the screen
        {{100, 0, 120, 10}, {1, 1, 78, 23}, 1},   // entirely off the right: nothing left
        {{-9, 2, -3, 10}, {1, 1, 78, 23}, 1},     // entirely off the left
        {{3, 4, 4, 5}, {3, 4, 4, 5}, 0},          // the smallest window there is
        {{25, 11, 55, 15}, {25, 11, 55, 15}, 0},
    };
    for (const Case& c : cases) {
        // The bell counter accumulates on the machine, so it is zeroed per case. The cursor is set
        // through the globals, because cursorto would make it relative to the previous case's
        // window. Position 40,12 lies outside {3, 4, 4, 5}, so the checks below also show that a
        // cursor left outside the new window is not pulled in.
        machine.bells = 0;
        currow = 12;
        curcol = 40;
        setwindow(c.asked.left, c.asked.top, c.asked.right, c.asked.bottom);
        EXPECT_EQ(current(), c.got) << c.asked.left << "," << c.asked.top;
        EXPECT_EQ(machine.bells, c.bells) << c.asked.left << "," << c.asked.top;
        EXPECT_EQ(currow, 12);  // setting a window never moves the cursor
        EXPECT_EQ(curcol, 40);
    }
}

// The wanted position is the window's corner plus the argument modulo the window's size. The
// window {10, 5, 20, 8} is 11 columns by 4 rows, so column 25 gives 10 + 25 mod 11 = 13 and row 9
// gives 5 + 9 mod 4 = 6. The modulo must be non-negative: -81 in 80 columns is 79, not -1.
TEST_F(ScreenTest, CursorToIsRelativeToTheWindowAndWraps) {
    struct Case {
        window win;
        int col, row, wantcol, wantrow;
    } cases[] = {
        {{0, 0, 79, 24}, 80, 3, 0, 3},
        {{0, 0, 79, 24}, 5, 25, 5, 0},
        {{0, 0, 79, 24}, 79, 24, 79, 24},
        {{10, 5, 20, 8}, 0, 0, 10, 5},
        {{10, 5, 20, 8}, 10, 3, 20, 8},
        {{10, 5, 20, 8}, 11, 4, 10, 5},
        {{10, 5, 20, 8}, 25, 9, 13, 6},
        // Negative positions wrap from the far edge instead of leaving the window.
        {{10, 5, 20, 8}, -1, -1, 20, 8},
        {{0, 0, 79, 24}, -81, -26, 79, 24},
    };
    for (const Case& c : cases) {
        setwindow(c.win.left, c.win.top, c.win.right, c.win.bottom);
        cursorto(c.col, c.row);
        EXPECT_EQ(curcol, c.wantcol) << c.col << "," << c.row;
        EXPECT_EQ(currow, c.wantrow) << c.col << "," << c.row;
        // Tracking is on after initscreen, so the machine's cursor must follow the logical one at
        // once.
        EXPECT_EQ(machine.cursorcol, c.wantcol);
        EXPECT_EQ(machine.cursorrow, c.wantrow);
    }
}

TEST_F(ScreenTest, TrackingOffLeavesTheHardwareCursorUntilSwitchedOn) {
    cursorto(3, 4);
    trackcursor(0);
    cursorto(30, 10);
    writetext("hello");
    writechar('!');
    EXPECT_EQ(machine.cursorrow, 4);
    EXPECT_EQ(machine.cursorcol, 3);
    // Switching tracking on moves the hardware cursor immediately, without another cursorto. The
    // logical column is 30 plus five letters of "hello" plus one for '!', hence 36.
    trackcursor(1);
    EXPECT_EQ(machine.cursorrow, 10);
    EXPECT_EQ(machine.cursorcol, 36);
}

TEST_F(ScreenTest, CursorOffHidesInPlaceAndCursorOnShowsTheNormalShape) {
    cursorto(7, 2);
    cursoroff();
    // Hiding turns tracking off as well as changing the shape, which is why the cursorto below
    // leaves the hardware at column 7.
    EXPECT_FALSE(tracking);
    EXPECT_EQ(machine.cursorstart, 32);
    EXPECT_EQ(machine.cursorend, 32);
    cursorto(20, 9);
    EXPECT_EQ(machine.cursorcol, 7);
    // Three things happen together here: tracking comes back, the shape returns to the normal 6 to
    // 7 of this mode, and the hardware catches up with the move to 20,9 made while hidden.
    cursoron();
    EXPECT_TRUE(tracking);
    EXPECT_EQ(machine.cursorstart, 6);
    EXPECT_EQ(machine.cursorend, 7);
    EXPECT_EQ(machine.cursorrow, 9);
    EXPECT_EQ(machine.cursorcol, 20);
}

// The window shapes where cursorto lands but does not bound the run. From column 18 there are 62
// cells to the end of row 4, so 65 cells leave three for columns 0 to 2 of row 5.
TEST_F(ScreenTest, WriteCellsRunsPastTheWindowOntoTheNextScreenRow) {
    paintpattern(machine);
    setwindow(10, 3, 20, 8);
    cursorto(8, 1);  // column 18, row 4
    curattr = 0x5A;
    writecells('*', 65);
    EXPECT_EQ(cellsat(machine, 4, 17, 79), patternat(17, 4) + std::string(62, '*'));
    EXPECT_EQ(cellsat(machine, 5, 0, 3), std::string("***") + patternat(3, 5));
    EXPECT_EQ(machine.attr(2, 5), 0x5A);
    EXPECT_EQ(curcol, 18);  // the cursor stays
    EXPECT_EQ(currow, 4);
}

// Three cells remain from column 77 on the last row. The other 497 are dropped and do not wrap
// round to the top-left cell.
TEST_F(ScreenTest, WriteCellsStopsAtTheEndOfTheScreen) {
    paintpattern(machine);
    cursorto(77, 24);
    writecells('#', 500);
    EXPECT_EQ(cellsat(machine, 24, 76, 79), std::string(1, patternat(76, 24)) + "###");
    EXPECT_EQ(machine.ch(0, 0), patternat(0, 0));
    // Zero and negative counts write nothing. The cursor is put on the very cell that is checked,
    // so a stray single write would show.
    for (int count : {0, -3}) {
        cursorto(0, 0);
        writecells('#', count);
        EXPECT_EQ(machine.ch(0, 0), patternat(0, 0));
    }
}

TEST_F(ScreenTest, ClearWindowBlanksOnlyTheWindowAndMovesTheCursorOnce) {
    paintpattern(machine);
    setwindow(10, 5, 20, 8);
    curattr = 0x34;
    cursorto(4, 2);
    clearwindow();
    // The loops take in a border one cell wide around the window, so a spill on any side is
    // caught. Outside, the attribute must still be the 0x42 that paintpattern left.
    for (int r = 4; r <= 9; ++r)
        for (int c = 9; c <= 21; ++c) {
            bool inside = r >= 5 && r <= 8 && c >= 10 && c <= 20;
            EXPECT_EQ(machine.ch(c, r), inside ? ' ' : patternat(c, r)) << c << "," << r;
            EXPECT_EQ(machine.attr(c, r), inside ? 0x34 : 0x42) << c << "," << r;
        }
    // The cursor goes to the window's top-left corner, whatever it was before; cursorto(4, 2) had
    // put it at 14,7.
    EXPECT_EQ(curcol, 10);
    EXPECT_EQ(currow, 5);
    EXPECT_EQ(machine.cursorcol, 10);
    EXPECT_EQ(machine.cursorrow, 5);
    EXPECT_TRUE(tracking);

    // With tracking off, clearing must neither move the hardware cursor nor switch tracking back
    // on as a side effect.
    trackcursor(0);
    cursorto(3, 3);
    clearwindow();
    EXPECT_FALSE(tracking);
    EXPECT_EQ(machine.cursorcol, 10);  // still where tracking left it
    EXPECT_EQ(machine.cursorrow, 5);
}

TEST_F(ScreenTest, ClearScreenLeavesTheFullWindowAndTheCursorHome) {
    paintpattern(machine);
    setwindow(10, 5, 20, 8);
    cursorto(3, 3);
    curattr = 0x21;
    clearscreen();
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // initialiser at its commas into further macro arguments.
    EXPECT_EQ(current(), (window{0, 0, 79, 24}));
    EXPECT_EQ(curcol, 0);
    EXPECT_EQ(currow, 0);
    for (int r = 0; r < 25; ++r) {
        EXPECT_EQ(cellsat(machine, r), std::string(80, ' '));
        EXPECT_EQ(machine.attr(79, r), 0x21);
    }
}

// Scrolling up fills row r from r + 1 and blanks the bottom row, 8; scrolling down fills it from r
// - 1 and blanks the top row, 5. The new row takes attrtable[0] rather than curattr, and the
// cursor stays at 12,7.
TEST_F(ScreenTest, ScrollingMovesOnlyTheWindowAndBlanksInNormal) {
    for (bool up : {true, false}) {
        // The pattern is painted again per direction, since the first scroll has already shifted
        // the window's rows.
        paintpattern(machine);
        setwindow(10, 5, 20, 8);
        curattr = 0x6C;  // not the attribute of the new line
        cursorto(2, 2);
        if (up)
            scrollup();
        else
            scrolldown();
        int blank = up ? 8 : 5;
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) {
                bool inside = r >= 5 && r <= 8 && c >= 10 && c <= 20;
                if (!inside) {
                    // ASSERT ends the test at the first damaged outside cell, instead of reporting
                    // perhaps hundreds of them.
                    ASSERT_EQ(machine.ch(c, r), patternat(c, r)) << up << " " << c << "," << r;
                } else if (r == blank) {
                    EXPECT_EQ(machine.ch(c, r), ' ');
                    EXPECT_EQ(machine.attr(c, r), attrtable[0]);
                } else {
                    EXPECT_EQ(machine.ch(c, r), patternat(c, up ? r + 1 : r - 1)) << c << "," << r;
                }
            }
        EXPECT_EQ(curcol, 12);
        EXPECT_EQ(currow, 7);
    }
}

// The frame goes one cell outside the window asked for, and is held at the screen edge where there
// is no room, which costs the interior a row or column. For {0, 5, 40, 24}, left -1 becomes 0 and
// bottom 25 becomes 24, so the interior shrinks to {1, 5, 40, 23}.
TEST_F(ScreenTest, FrameWindowDrawsAClosedBoxAndLeavesTheInterior) {
    struct Case {
        int mode;
        window asked, frame, interior;
    } cases[] = {
        {3, {25, 11, 55, 15}, {24, 10, 56, 16}, {25, 11, 55, 15}},
        {3, {0, 0, 79, 24}, {0, 0, 79, 24}, {1, 1, 78, 23}},
        {2, {32, 8, 46, 13}, {31, 7, 47, 14}, {32, 8, 46, 13}},
        {3, {0, 5, 40, 24}, {0, 4, 41, 24}, {1, 5, 40, 23}},
    };
    for (const Case& c : cases) {
        // A full reset per case is needed because the mode differs between cases and the previous
        // one altered attrtable.
        resetlibrary();
        machine.mode = c.mode;
        initscreen(c.mode);
        paintpattern(machine);
        // Entries 10 and 15 get different values so that the cells reveal which one was used: 15
        // in mode 2, 10 in mode 3. They must be set after initscreen, which fills the table.
        attrtable[10] = 0x1A;
        attrtable[15] = 0x1F;
        curattr = 0x2B;
        framewindow(c.asked.left, c.asked.top, c.asked.right, c.asked.bottom);
        const window& f = c.frame;
        std::uint8_t frameattr = c.mode == 2 ? 0x1F : 0x1A;
        // Framing makes the interior the current window and puts the cursor in its corner. The
        // caller's curattr survives, although the border is drawn in another attribute.
        EXPECT_EQ(current(), c.interior);
        EXPECT_EQ(curattr, 0x2B);
        EXPECT_EQ(curcol, c.interior.left);
        EXPECT_EQ(currow, c.interior.top);
        EXPECT_EQ(machine.ch(f.left, f.top), 0xC9);
        EXPECT_EQ(machine.ch(f.right, f.top), 0xBB);
        EXPECT_EQ(machine.ch(f.left, f.bottom), 0xC8);
        EXPECT_EQ(machine.ch(f.right, f.bottom), 0xBC);
        for (int x = f.left + 1; x < f.right; ++x) {
            EXPECT_EQ(machine.ch(x, f.top), 0xCD) << x;
            EXPECT_EQ(machine.ch(x, f.bottom), 0xCD) << x;
            EXPECT_EQ(machine.attr(x, f.top), frameattr);
        }
        for (int y = f.top + 1; y < f.bottom; ++y) {
            EXPECT_EQ(machine.ch(f.left, y), 0xBA) << y;
            EXPECT_EQ(machine.ch(f.right, y), 0xBA) << y;
            EXPECT_EQ(machine.attr(f.right, y), frameattr);
        }
        // The interior is blanked in the caller's attribute, not the frame's.
        for (int y = c.interior.top; y <= c.interior.bottom; ++y)
            for (int x = c.interior.left; x <= c.interior.right; ++x) {
                ASSERT_EQ(machine.ch(x, y), ' ') << x << "," << y;
                ASSERT_EQ(machine.attr(x, y), 0x2B) << x << "," << y;
            }
        // A neighbouring cell exists only when the frame is off the screen edge, so the
        // full-screen case skips both spill checks.
        if (f.left > 0) {
            EXPECT_EQ(machine.ch(f.left - 1, f.top), patternat(f.left - 1, f.top));
        }
        if (f.bottom < 24) {
            EXPECT_EQ(machine.ch(f.left, f.bottom + 1), patternat(f.left, f.bottom + 1));
        }
    }
}

TEST_F(ScreenTest, CursorStateFollowsTheTrackingFlag) {
    // Hardware and logical positions are made to differ, so the results show which one was read.
    // setcursorpos takes the row first, unlike ch and attr, which take the column first.
    machine.setcursorpos(9, 33);
    machine.setcursortype(4, 5);
    currow = 2;
    curcol = 3;

    cursorstate s{9, 9, 9, 9, 9};
    EXPECT_EQ(getcursorstate(&s), 1);
    EXPECT_EQ((std::array<int, 5>{s.tracking, s.start, s.end, s.row, s.col}),
              (std::array<int, 5>{1, 4, 5, 9, 33}));

    // With tracking off the position comes from the logical cursor, and start and end are not
    // written: the filler 9s remain.
    tracking = false;
    s = {9, 9, 9, 9, 9};
    EXPECT_EQ(getcursorstate(&s), 0);
    EXPECT_EQ((std::array<int, 5>{s.tracking, s.start, s.end, s.row, s.col}),
              (std::array<int, 5>{0, 9, 9, 2, 3}));

    cursorstate off{0, 1, 2, 20, 70};
    EXPECT_EQ(setcursorstate(&off), 0);
    EXPECT_EQ(currow, 20);
    EXPECT_EQ(curcol, 70);
    EXPECT_EQ(machine.cursorrow, 9);  // the hardware is left alone
    EXPECT_EQ(machine.cursorstart, 4);

    // The record's own flag decides whether the hardware is touched, even while the library's flag
    // is off.
    cursorstate on{1, 6, 7, 11, 12};
    tracking = false;
    EXPECT_EQ(setcursorstate(&on), 1);
    EXPECT_FALSE(tracking);  // the library's own flag is not the record's
    EXPECT_EQ(currow, 11);
    EXPECT_EQ(curcol, 12);
    EXPECT_EQ(machine.cursorrow, 11);
    EXPECT_EQ(machine.cursorcol, 12);
    EXPECT_EQ(machine.cursorstart, 6);
    EXPECT_EQ(machine.cursorend, 7);

    // Positions too large are clamped here, not wrapped as in cursorto, where row 200 would become
    // 0.
    cursorstate wild{0, 0, 0, 200, 250};
    setcursorstate(&wild);
    EXPECT_EQ(currow, 24);
    EXPECT_EQ(curcol, 79);
}

TEST_F(ScreenTest, TheOffscreenPageTakesOutputAndSwapsWithTheScreen) {
    paintpattern(machine);
    selectpage(2);
    EXPECT_EQ(outputpage, 2);
    cursorto(0, 0);
    curattr = 0x4E;
    writetext("OFF");
    std::uint8_t ch = 0, attr = 0;
    // readcell reads at the logical cursor, which stands at column 3 after "OFF", just past the
    // text.
    readcell(&ch, &attr);
    EXPECT_EQ(ch, ' ');  // the fresh page is blank
    cursorto(1, 0);
    readcell(&ch, &attr);
    EXPECT_EQ(ch, 'F');
    EXPECT_EQ(attr, 0x4E);
    EXPECT_EQ(machine.ch(0, 0), patternat(0, 0));  // the screen never saw it

    // Swapping exchanges the contents but not the selection: page 2 stays selected and now holds
    // the old screen. A cell takes two bytes, character first, so 79,24 is at (24 * 80 + 79) * 2 =
    // 3998.
    swappages();
    EXPECT_EQ(outputpage, 2);
    EXPECT_EQ(cellsat(machine, 0, 0, 3), "OFF ");
    EXPECT_EQ(offscreenpage[0], patternat(0, 0));
    EXPECT_EQ(offscreenpage[(24 * 80 + 79) * 2], patternat(79, 24));

    selectpage(7);  // anything but 2 is the screen
    EXPECT_EQ(outputpage, 1);
    cursorto(0, 0);
    readcell(&ch, &attr);
    EXPECT_EQ(ch, 'O');
}

// This uses the base fixture, which stops short of initscreen. The lambdas capture nothing, so
// they convert to plain function pointers.
TEST_F(LibraryTest, CellOperationsInitialiseTheLibraryFirst) {
    // Each operation is tried on an uninitialised library; all must come up in colour mode.
    void (*ops[])() = {
        [] { writecells('x', 1); }, [] { cleareol(); },    [] { clearwindow(); },
        [] { clearscreen(); },      [] { scrollup(); },    [] { scrolldown(); },
        [] { framewindow(5, 5, 20, 10); },
        [] {
            std::uint8_t c, a;
            readcell(&c, &a);
        },
        [] { selectpage(2); },      [] { swappages(); },   [] { writechar('x'); },
        [] { writetext(""); },
    };
    for (auto op : ops) {
        // Without this reset, the first operation would leave the library initialised and the rest
        // would prove nothing.
        resetlibrary();
        op();
        EXPECT_EQ(initialised, 1);
        EXPECT_EQ(attrtable[0], 0x1F);
        EXPECT_NE(offscreenpage, nullptr);
    }
}
