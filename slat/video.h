// Start-up and shut-down of the screen, snapshots of it, and the library's fatal errors.
#pragma once

#include <cstdint>

namespace slat {

constexpr int SAVEMARK = 1066;

struct screensave {
    std::int16_t marker;
    std::uint8_t left, top;
    std::int16_t right, bottom;
    std::uint8_t start, end, row, col;
};

extern int initialised;
extern int videomode;      // 7 monochrome, 3 colour, 2 black and white
extern int startmode;      // the mode found at initscreen, given back by endscreen
extern int normalstart, normalend;  // the visible cursor's shape

// Starts the library: the off-screen page, the mode and its attribute table.  On a colour
// adapter requested 3 gives colour, 0 keeps the mode found and anything else black and white
// (mode 2); a monochrome adapter stays in mode 7.  The cursor is read from the hardware and
// tracked.  No memory for the page is fatal error 0.
void initscreen(int requested);
// Gives back the mode found by the first initscreen and the normal cursor shape, and frees the
// off-screen page; the screen's contents stay.
void endscreen();
// Copies the visible screen, the window and the cursor: the window and cursor into record
// (marked with SAVEMARK), the cells into a new SCREENBYTES block that it returns.  No memory
// for it is fatal error 1.
std::uint8_t* savescreen(screensave* record);
// Puts back a savescreen's cells, window and cursor, frees the block and unmarks the record.
// Before initscreen, or without a block or a marked record, it is fatal error 2.
void restorescreen(std::uint8_t* block, screensave* record);
// Gives the terminal back, prints "\n\aSLAT: <what> error: <why>\n" on standard output and ends
// the program with status 1: 0 init, 1 savescreen, 2 restorescreen, any other number "nasty".
[[noreturn]] void fatalerror(int number);
// initscreen(0) unless the library is initialised already: every cell operation starts so.
void ensureinitialised();
// Everything of the library back to its state before the first call (for tests).
void resetlibrary();

}  // namespace slat
