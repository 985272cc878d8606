/*
 * Writes strings through the library and reads back the cells, attributes and cursor of the
 * fixture's machine. writetext takes a caret and the byte after it as an attribute change, then
 * wraps and scrolls inside the current window; writef and printat format first and treat the
 * result the same way. The window, cursor and curattr persist between calls, so the loops that
 * write set what they need again for each case. cursorto and machine.ch take the column first,
 * cursorto relative to the window and machine.ch on the screen, while cellsat takes the row first
 * and an inclusive last column.
 */
#include <string>

#include "slat/cells.h"
#include "support/fixtures.h"

using namespace slat;

namespace {

class MarkupTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        initscreen(3);  // entries 0..15 all differ in colour mode
        cursorto(0, 0);
    }
};

}  // namespace

// Uses LibraryTest directly, because MarkupTest's set-up calls initscreen and would replace this
// table. Entries 0 and 10 to 15 are all 0x07 here, so the markup tests could not tell them apart
// without colour mode.
TEST_F(LibraryTest, AttributeTableBeforeInitialisationIsMonochrome) {
    const std::uint8_t mono[16] = {0x07, 0x0F, 0x70, 0xF0, 0x01, 0x09, 0x87, 0x81,
                                   0x8F, 0x89, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(attrtable[i], mono[i]) << i;
}

TEST_F(MarkupTest, EveryCodeByteSelectsItsEntry) {
    // The index in this string is the entry number: the digits select 0 to 9 and the bytes 0xEA to
    // 0xEF select 10 to 15.
    const char codes[] = "0123456789\xEA\xEB\xEC\xED\xEE\xEF";
    for (int entry = 0; entry < 16; ++entry) {
        std::string text = std::string("^") + codes[entry] + "X";
        cursorto(entry, 0);
        curattr = 0x77;
        writetext(text.c_str());
        EXPECT_EQ(machine.ch(entry, 0), 'X') << entry;
        EXPECT_EQ(machine.attr(entry, 0), attrtable[entry]) << entry;
        EXPECT_EQ(curattr, attrtable[entry]) << entry;
    }
    // Columns 0 to 16 are 17 cells; the blank in the last shows that the caret and its code took
    // up no cell.
    EXPECT_EQ(cellsat(machine, 0, 0, 16), std::string(16, 'X') + " ");
}

// A doubled caret shows one caret and keeps the attribute. A caret before a byte that is no code
// returns to entry 0 and still shows that byte, and a caret at the end of the text returns to
// entry 0 and shows nothing.
TEST_F(MarkupTest, CaretsThatAreNoCode) {
    struct Case {
        const char* text;
        const char* shown;
        // The attribute of each shown cell: 'c' the one current before, 'n' Normal, '3' entry 3.
        const char* attrs;
        char after;  // curattr at the end, in the same letters
    } cases[] = {
        {"a^^b", "a^b", "ccc", 'c'},
        {"^^5", "^5", "cc", 'c'},
        {"ab^", "ab", "cc", 'n'},
        {"^", "", "", 'n'},
        {"^xy", "xy", "nn", 'n'},
        {"^ q", " q", "nn", 'n'},
        {"^%", "%", "n", 'n'},
        {"^3CUBE^", "CUBE", "3333", 'n'},
        {"^3go", "go", "33", '3'},
        {"[^4   ^]", "[   ]", "c444n", 'n'},
    };
    for (const Case& c : cases) {
        const std::uint8_t before = 0x5D;
        auto attrof = [&](char k) -> std::uint8_t {
            return k == 'c' ? before : k == 'n' ? attrtable[0] : attrtable[k - '0'];
        };
        // Without a fresh screen, cells left by a longer case would fail the check for a blank
        // after a shorter one.
        clearscreen();
        curattr = before;
        cursorto(0, 0);
        writetext(c.text);
        std::string shown = c.shown;
        // The size serves as the inclusive last column, so one cell past the text is read too. For
        // "^" nothing is shown, and cell 0 alone must be blank.
        EXPECT_EQ(cellsat(machine, 0, 0, static_cast<int>(shown.size())), shown + " ") << c.text;
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(machine.attr(static_cast<int>(i), 0), attrof(c.attrs[i])) << c.text << " " << i;
        EXPECT_EQ(curattr, attrof(c.after)) << c.text;
        EXPECT_EQ(curcol, static_cast<int>(shown.size())) << c.text;
    }
}

TEST_F(MarkupTest, MarkupAppliesAfterFormatting) {
    curattr = 0x5D;
    writef("\xB5^2 %s ^\xC6", "doc");
    EXPECT_EQ(cellsat(machine, 0, 0, 6), "\xB5 doc \xC6");
    EXPECT_EQ(machine.attr(0, 0), 0x5D);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(machine.attr(c, 0), attrtable[2]) << c;
    EXPECT_EQ(machine.attr(6, 0), attrtable[0]);

    cursorto(0, 1);
    // Formatting gives a caret followed by "ues", so the u from the argument decides that the
    // caret means Normal. Parsing the markup first would have met the percent sign instead.
    writef("^\xEDH^%s", "ues");
    EXPECT_EQ(cellsat(machine, 1, 0, 3), "Hues");
    EXPECT_EQ(machine.attr(0, 1), attrtable[13]);
    EXPECT_EQ(machine.attr(1, 1), attrtable[0]);

    cursorto(0, 2);
    writef("%s", "^3hot^");  // markup carried in an argument works too
    EXPECT_EQ(cellsat(machine, 2, 0, 2), "hot");
    EXPECT_EQ(machine.attr(0, 2), attrtable[3]);
}

TEST_F(MarkupTest, AnOverlongFormatIsCutAt127Characters) {
    std::string longtext(300, 'z');
    writef("%s", longtext.c_str());
    EXPECT_EQ(cellsat(machine, 0), std::string(80, 'z'));
    // 127 characters from column 0 fill row 0 with 80 and put 47 on row 1, in columns 0 to 46.
    EXPECT_EQ(cellsat(machine, 1, 0, 47), std::string(47, 'z') + " ");
    EXPECT_EQ(curcol, 47);
    EXPECT_EQ(currow, 1);

    cursorto(0, 5);
    // The limit covers the whole formatted text: the first argument uses up all 127 characters, so
    // neither the bar nor "tail" appears.
    printat(0, 5, "%s|%s", longtext.c_str(), "tail");
    EXPECT_EQ(cellsat(machine, 6, 46, 48), "z  ");  // 127 characters, then the cleared rest
}

TEST_F(MarkupTest, ControlBytesAreGlyphsButLineEndsAndBackspacesMove) {
    writetext("a\tb\ac");
    EXPECT_EQ(cellsat(machine, 0, 0, 4), "a\tb\ac");
    EXPECT_EQ(machine.bells, 0);

    for (const char* end : {"x\ny", "x\ry"}) {
        clearscreen();
        setwindow(10, 5, 20, 8);
        cursorto(3, 1);
        writetext(end);
        // Window column 3, row 1 is screen cell 13,6. Either line end alone moves to the window's
        // left edge one row down, so y lands at 10,7.
        EXPECT_EQ(machine.ch(13, 6), 'x');
        EXPECT_EQ(machine.ch(10, 7), 'y');
        EXPECT_EQ(machine.ch(14, 6), ' ');
    }
}

TEST_F(MarkupTest, TextWrapsEagerlyAtTheWindowEdgeAndScrollsAtTheBottom) {
    paintpattern(machine);
    setwindow(10, 5, 14, 7);  // five columns, three rows
    clearwindow();
    curattr = 0x3C;
    writetext("abcdefghijklm");
    EXPECT_EQ(cellsat(machine, 5, 10, 14), "abcde");
    EXPECT_EQ(cellsat(machine, 6, 10, 14), "fghij");
    EXPECT_EQ(cellsat(machine, 7, 10, 14), "klm  ");
    EXPECT_EQ(machine.ch(15, 5), patternat(15, 5));  // nothing past the edge
    // The window holds 15 cells and 13 are used, so these two letters fill the last one and
    // trigger the scroll at once.
    writetext("no");
    // The last column was filled: the cursor already moved on, the window already scrolled.
    EXPECT_EQ(cellsat(machine, 5, 10, 14), "fghij");
    EXPECT_EQ(cellsat(machine, 6, 10, 14), "klmno");
    EXPECT_EQ(cellsat(machine, 7, 10, 14), "     ");
    // The row scrolled in is blanked in Normal, not in the current attribute 0x3C.
    EXPECT_EQ(machine.attr(10, 7), attrtable[0]);
    EXPECT_EQ(curcol, 10);
    EXPECT_EQ(currow, 7);
    EXPECT_EQ(machine.ch(9, 6), patternat(9, 6));
    EXPECT_EQ(machine.ch(15, 6), patternat(15, 6));
}

TEST_F(MarkupTest, EightyCharactersOnTheBottomLineScrollTheScreen) {
    paintpattern(machine);
    cursorto(0, 24);
    curattr = 0x4F;
    writetext(std::string(80, '=').c_str());
    EXPECT_EQ(cellsat(machine, 23), std::string(80, '='));
    EXPECT_EQ(cellsat(machine, 24), std::string(80, ' '));
    EXPECT_EQ(machine.attr(0, 24), attrtable[0]);
    EXPECT_EQ(machine.ch(0, 0), patternat(0, 1));
    EXPECT_EQ(currow, 24);
    EXPECT_EQ(curcol, 0);

    // The wrap has already happened, so a line end after a full row moves down once more and
    // leaves an empty line.
    writetext("\n");
    EXPECT_EQ(cellsat(machine, 22), std::string(80, '='));
}

TEST_F(MarkupTest, BackspaceAndDeleteStepBackAcrossLines) {
    setwindow(10, 5, 20, 8);
    struct Case {
        int col, row;  // window-relative start
        int c;
        int wantcol, wantrow;  // screen coordinates
    } cases[] = {
        {0, 0, 8, 10, 5},     // top-left corner: stays
        {0, 2, 8, 20, 6},     // left edge: end of the line above
        {4, 2, 8, 13, 7},
        {0, 0, 127, 10, 5},
        {0, 3, 127, 20, 7},
    };
    for (const Case& c : cases) {
        clearwindow();
        cursorto(0, 0);
        writetext("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");  // fills the window
        cursorto(c.col, c.row);
        curattr = 0x61;
        writechar(c.c);
        EXPECT_EQ(curcol, c.wantcol) << c.col << "," << c.row << " " << c.c;
        EXPECT_EQ(currow, c.wantrow) << c.col << "," << c.row << " " << c.c;
        EXPECT_EQ(machine.cursorcol, c.wantcol);  // tracking is on
        // Backspace only moves, so the X stays; delete also blanks the cell it lands on. In the
        // corner delete cannot move, yet it still blanks 10,5.
        EXPECT_EQ(machine.ch(c.wantcol, c.wantrow), c.c == 127 ? ' ' : 'X');
        if (c.c == 127) {
            // Delete blanks in curattr, unlike scrolling, which uses Normal.
            EXPECT_EQ(machine.attr(c.wantcol, c.wantrow), 0x61);
        }
    }
}

TEST_F(MarkupTest, WriteTextPlacesTheHardwareCursorOnceAndKeepsTracking) {
    cursorto(5, 5);
    writetext("");
    EXPECT_EQ(machine.cursorcol, 5);
    writetext("four");
    EXPECT_TRUE(tracking);
    EXPECT_EQ(machine.cursorcol, 9);
    EXPECT_EQ(machine.cursorrow, 5);

    // With tracking off, writetext advances curcol from 9 to 13 but leaves the hardware cursor at
    // 9, and it must not switch tracking back on.
    trackcursor(0);
    writetext("more");
    EXPECT_FALSE(tracking);
    EXPECT_EQ(machine.cursorcol, 9);
    EXPECT_EQ(curcol, 13);
}

TEST_F(MarkupTest, PrintAtClearsTheRestOfTheLineInTheLastAttribute) {
    paintpattern(machine);
    setwindow(10, 5, 30, 8);
    cursoroff();
    printat(2, 1, "^3Hot");  // no closing caret: the blanks stay in Attention!
    // The text starts at screen column 12, so "Hot" ends at 14 and the 16 blanks cover 15 to 30,
    // the window's right edge. Column 31 keeps its pattern.
    EXPECT_EQ(cellsat(machine, 6, 9, 31),
              (std::string{patternat(9, 6), patternat(10, 6), patternat(11, 6)}) + "Hot" +
                  std::string(16, ' ') + patternat(31, 6));
    EXPECT_EQ(machine.attr(10, 6), 0x42);  // before the text: untouched
    EXPECT_EQ(machine.attr(30, 6), attrtable[3]);
    EXPECT_EQ(curattr, attrtable[3]);
    EXPECT_TRUE(tracking);
    // Clearing the rest of the line does not move the cursor, which stays just after the text.
    EXPECT_EQ(machine.cursorcol, 15);
    EXPECT_EQ(machine.cursorrow, 6);
    EXPECT_EQ(machine.cursorstart, normalstart);

    // This formats to "^142^". A code is a single byte, so entry 1 is selected and 42 is shown;
    // the closing caret then makes the cleared cells Normal.
    printat(0, 1, "^1%d^", 42);
    EXPECT_EQ(cellsat(machine, 6, 10, 15), "42    ");
    EXPECT_EQ(machine.attr(12, 6), attrtable[0]);
}
