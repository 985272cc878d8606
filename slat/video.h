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

void initscreen(int requested);
void endscreen();
std::uint8_t* savescreen(screensave* record);
void restorescreen(std::uint8_t* block, screensave* record);
[[noreturn]] void fatalerror(int number);

// initscreen (0) unless the library is initialised already: every cell operation starts so.
void ensureinitialised();

// Everything of the library back to its state before the first call (for tests).
void resetlibrary();

}  // namespace slat
