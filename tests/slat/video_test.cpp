/*
 * These tests follow the library through its life: choosing a mode at start, starting twice,
 * ending, saving and restoring screens, and stopping on a fatal error. A save yields a block of
 * cells and a record holding window, cursor and marker, and a restore needs both while the library
 * is still initialised. Fatal paths end the process, so they run in death-test children, and the
 * parent's library and machine state carries on unchanged.
 */
#include <unistd.h>

#include <array>
#include <string>

#include "slat/cells.h"
#include "support/fixtures.h"

using namespace slat;

namespace {

using Table = std::array<std::uint8_t, 16>;
// These are the expected attribute tables by resulting mode: MONO for 7, COLOUR for 3 and BW for
// 2. Entry 0 is also the attribute that initscreen makes current.
const Table MONO = {0x07, 0x0F, 0x70, 0xF0, 0x01, 0x09, 0x87, 0x81,
                    0x8F, 0x89, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};
const Table COLOUR = {0x1F, 0x0E, 0x79, 0xCF, 0x04, 0x05, 0x06, 0x07,
                      0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
const Table BW = {0x07, 0x0F, 0x70, 0xF0, 0x07, 0x07, 0x07, 0x07,
                  0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};

// Copying into a std::array lets a whole table be compared with one ==.
Table table() {
    Table t;
    for (int i = 0; i < 16; ++i) t[i] = attrtable[i];
    return t;
}

// Sends the library's fatal message, which goes to standard output, where a death test sees it.
void tostderr() { dup2(2, 1); }

}  // namespace

// In these cases a found mode 7 stays whatever is asked. Otherwise a request for 3 gives 3, a
// request for 0 keeps 2 or 3 and turns 1 into 2, and other requests (2 or 9) give 2. The screen is
// cleared just when the resulting mode differs from the one found.
TEST_F(LibraryTest, InitScreenChoosesModeTablesAndCursorByAdapter) {
    struct Case {
        int found, requested;
        int mode;
        const Table* attrs;
        int start, end;
        bool cleared;
    } cases[] = {
        {7, 3, 7, &MONO, 12, 13, false},
        {7, 2, 7, &MONO, 12, 13, false},
        {7, 0, 7, &MONO, 12, 13, false},
        {3, 3, 3, &COLOUR, 6, 7, false},
        {3, 0, 3, &COLOUR, 6, 7, false},
        {3, 2, 2, &BW, 6, 7, true},
        {3, 9, 2, &BW, 6, 7, true},
        {2, 3, 3, &COLOUR, 6, 7, true},
        {2, 0, 2, &BW, 6, 7, false},
        {1, 0, 2, &BW, 6, 7, true},  // a 40-column mode becomes black and white
        {1, 3, 3, &COLOUR, 6, 7, true},
    };
    for (const Case& c : cases) {
        resetlibrary();
        // The mode, pattern and cursor stand for what the user had on screen, so they must be in
        // place before initscreen, which either adopts or wipes them.
        machine.mode = c.found;
        paintpattern(machine);
        machine.setcursorpos(7, 44);
        initscreen(c.requested);
        std::string what = std::to_string(c.found) + " asked " + std::to_string(c.requested);
        EXPECT_EQ(initialised, 1) << what;
        EXPECT_EQ(videomode, c.mode) << what;
        EXPECT_EQ(machine.mode, c.mode) << what;
        EXPECT_EQ(startmode, c.found) << what;
        EXPECT_EQ(table(), *c.attrs) << what;
        EXPECT_EQ(curattr, (*c.attrs)[0]) << what;
        EXPECT_EQ(normalstart, c.start) << what;
        EXPECT_EQ(normalend, c.end) << what;
        EXPECT_EQ(machine.ch(0, 0), c.cleared ? ' ' : patternat(0, 0)) << what;
        // The logical cursor takes over the hardware one, which a mode change homed.
        EXPECT_EQ(currow, c.cleared ? 0 : 7) << what;
        EXPECT_EQ(curcol, c.cleared ? 0 : 44) << what;
        EXPECT_TRUE(tracking);
        EXPECT_EQ(outputpage, 1);

        // The screen is painted again so that a clear by endscreen can be seen. Found 3 and
        // running in 2, it has to switch back, which blanks the cells; with no mode change the
        // pattern stays.
        paintpattern(machine);
        endscreen();
        EXPECT_EQ(initialised, 0) << what;
        EXPECT_EQ(machine.mode, c.found) << what;
        EXPECT_EQ(machine.ch(0, 0), c.mode != c.found ? ' ' : patternat(0, 0)) << what;
        EXPECT_EQ(machine.cursorstart, c.start) << what;
        EXPECT_EQ(machine.cursorend, c.end) << what;
        EXPECT_EQ(offscreenpage, nullptr);
    }
}

TEST_F(LibraryTest, BlackAndWhiteKeepsTheNamedEntriesItFinds) {
    machine.mode = 3;
    initscreen(2);
    EXPECT_EQ(table(), BW);
    // Entries 0 and 1 are changed between two starts in mode 2. The second start keeps them, and
    // entries 4 to 15 take the new entry 0, so they become 0x70 instead of 0x07.
    attrtable[0] = 0x70;
    attrtable[1] = 0x01;
    initscreen(2);
    EXPECT_EQ(attrtable[1], 0x01);
    for (int i = 4; i < 16; ++i) EXPECT_EQ(attrtable[i], 0x70) << i;
}

TEST_F(LibraryTest, ASecondInitScreenStillGivesBackTheUsersMode) {
    machine.mode = 2;
    initscreen(3);
    // The second call finds the machine in mode 3, which the first call set. If it recorded that
    // as the start mode, endscreen would leave the user in 3 instead of 2.
    initscreen(3);
    EXPECT_EQ(startmode, 2);
    endscreen();
    EXPECT_EQ(machine.mode, 2);
}

// No mode has been examined yet, so the cursor gets the reset shape 12 to 13, even though
// initscreen would choose 6 to 7 for mode 3. The mode and the cells are left alone.
TEST_F(LibraryTest, EndScreenWithoutInitialisationOnlyShowsTheCursor) {
    paintpattern(machine);
    machine.setcursortype(32, 32);
    machine.mode = 3;
    endscreen();
    EXPECT_EQ(machine.cursorstart, 12);
    EXPECT_EQ(machine.cursorend, 13);
    EXPECT_EQ(machine.mode, 3);
    EXPECT_EQ(machine.ch(0, 0), patternat(0, 0));
    EXPECT_EQ(initialised, 0);

    writechar('x');  // a later cell operation starts the library again
    EXPECT_EQ(initialised, 1);
}

TEST_F(LibraryTest, NestedSavesComeBackInReverseOrder) {
    initscreen(3);
    paintpattern(machine);
    setwindow(2, 3, 40, 20);
    // The position is set on the machine and not through cursorto, so the restored 4,5 shows that
    // a save records the hardware cursor.
    machine.setcursorpos(4, 5);
    machine.setcursortype(6, 7);
    screensave outer{};
    std::uint8_t* outerblock = savescreen(&outer);
    EXPECT_EQ(outer.marker, SAVEMARK);
    EXPECT_EQ(machine.ch(0, 0), patternat(0, 0));  // saving changes nothing

    // The interior becomes the window 10,10 to 30,15 with the cursor in its corner. "inner" then
    // moves it to column 15, and cursoroff hides it there with shape 32; the inner save must
    // capture all of this.
    framewindow(10, 10, 30, 15);
    writetext("inner");
    cursoroff();
    screensave inner{};
    std::uint8_t* innerblock = savescreen(&inner);
    std::string innerrow = cellsat(machine, 10);
    EXPECT_EQ(inner.start, 32);

    // Wipe the screen and show the cursor, so that the restore has something to undo. cursoron
    // also turns tracking on, which the last check of this test relies on.
    clearscreen();
    cursoron();
    restorescreen(innerblock, &inner);
    EXPECT_EQ(cellsat(machine, 10), innerrow);
    EXPECT_EQ(machine.cursorstart, 32);
    EXPECT_EQ(machine.cursorrow, 10);
    EXPECT_EQ(machine.cursorcol, 15);
    int l, t, r, b;
    getwindow(&l, &t, &r, &b);
    EXPECT_EQ((std::array<int, 4>{l, t, r, b}), (std::array<int, 4>{10, 10, 30, 15}));
    // A restore uses up its record: marker and window are zeroed, so the same record cannot be
    // restored again.
    EXPECT_EQ(inner.marker, 0);
    EXPECT_EQ((std::array<int, 4>{inner.left, inner.top, inner.right, inner.bottom}),
              (std::array<int, 4>{0, 0, 0, 0}));

    // The outer save goes back last because it holds the older screen; restoring it first would
    // let the inner one cover it again.
    restorescreen(outerblock, &outer);
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) ASSERT_EQ(machine.ch(col, row), patternat(col, row));
    getwindow(&l, &t, &r, &b);
    EXPECT_EQ((std::array<int, 4>{l, t, r, b}), (std::array<int, 4>{2, 3, 40, 20}));
    EXPECT_EQ(machine.cursorrow, 4);
    EXPECT_EQ(machine.cursorcol, 5);
    EXPECT_EQ(machine.cursorstart, 6);
    EXPECT_TRUE(tracking);  // as cursoron left it: a restore does not touch tracking
}

TEST_F(LibraryTest, SaveScreenCopiesTheVisibleScreenWhicheverPageIsSelected) {
    initscreen(3);
    paintpattern(machine);
    selectpage(2);
    cursorto(0, 0);
    writetext("hidden");
    screensave record{};
    std::uint8_t* block = savescreen(&record);
    // The block starts with the character of cell 0,0. It is the screen's pattern and not the 'h'
    // just written to page 2.
    EXPECT_EQ(block[0], patternat(0, 0));
    EXPECT_EQ(outputpage, 2);
    clearscreen();  // on the off-screen page: the screen keeps its pattern
    // The visible page must be selected and wiped as well, otherwise the final check would hold
    // even if the restore did nothing.
    selectpage(1);
    clearscreen();
    restorescreen(block, &record);
    EXPECT_EQ(machine.ch(0, 0), patternat(0, 0));
}

// The restore is accepted because the save has both started the library and marked the record.
TEST_F(LibraryTest, SaveScreenInitialisesTheLibrary) {
    screensave record{};
    std::uint8_t* block = savescreen(&record);
    EXPECT_EQ(initialised, 1);
    restorescreen(block, &record);
}

TEST_F(LibraryTest, RestoringWithoutASaveIsFatal) {
    // The pattern is anchored at both ends, so the child must write this message and nothing else.
    const char* message = "^\n\aSLAT: restorescreen error: no screen saved, can't restore\n$";
    // Before initialisation.
    EXPECT_EXIT((tostderr(), restorescreen(nullptr, nullptr)), ::testing::ExitedWithCode(1),
                message);
    initscreen(3);
    // A zeroed record carries no marker, so it is refused although the block has the full size of
    // 80 * 25 * 2 = 4000 bytes.
    screensave never{};
    std::uint8_t dummy[4000];
    EXPECT_EXIT((tostderr(), restorescreen(dummy, &never)), ::testing::ExitedWithCode(1), message);

    // The first restore succeeds and clears the marker, which makes the second one fatal.
    screensave twice{};
    std::uint8_t* block = savescreen(&twice);
    restorescreen(block, &twice);
    EXPECT_EXIT((tostderr(), restorescreen(block, &twice)), ::testing::ExitedWithCode(1), message);

    // A save does not outlive endscreen: the record was never restored, yet it is refused. The
    // failing restore happens in the child, so the parent still owns the block and deletes it.
    screensave other{};
    block = savescreen(&other);
    endscreen();
    EXPECT_EXIT((tostderr(), restorescreen(block, &other)), ::testing::ExitedWithCode(1), message);
    delete[] block;
}

TEST_F(LibraryTest, FatalErrorMessages) {
    struct Case {
        int number;
        const char* message;
    } cases[] = {
        {0, "^\n\aSLAT: init error: not enough k, can't continue\n$"},
        {1, "^\n\aSLAT: savescreen error: not enough k, can't continue\n$"},
        {2, "^\n\aSLAT: restorescreen error: no screen saved, can't restore\n$"},
        {3, "^\n\aSLAT: nasty error: looks fatal\n$"},
        {-1, "^\n\aSLAT: nasty error: looks fatal\n$"},
    };
    // Numbers other than 0, 1 and 2 share the last message, on both sides of the range. The exits
    // happen in children, so the loop goes on.
    for (const Case& c : cases)
        EXPECT_EXIT((tostderr(), fatalerror(c.number)), ::testing::ExitedWithCode(1), c.message)
            << c.number;
}

TEST_F(LibraryTest, FatalErrorGivesTheTerminalBackBeforeItSpeaks) {
    // The child reports on its exit code whether the terminal was given back when it wrote.
    struct Watch : platform::Headless {
        // The override writes its marker to stderr, where tostderr also sends the message, and the
        // pattern expects the marker at the very start of that output.
        void shutdown() override { std::fputs("[shutdown]", stderr); }
    } watch;
    platform::install(&watch, &watch);
    EXPECT_EXIT((tostderr(), fatalerror(2)), ::testing::ExitedWithCode(1),
                "^\\[shutdown\\]\n\aSLAT: restorescreen");
}
