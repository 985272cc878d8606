/*
 * Starts and ends the console's text mode, and saves and restores the visible screen for code that
 * draws over it. Output functions call ensureinitialised, so the first of them runs initscreen;
 * endscreen and resetlibrary clear the initialised flag, and the next output starts again. A block
 * from savescreen belongs to the caller until restorescreen, given the same record, frees it.
 */
#include "slat/video.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "platform/platform.h"
#include "slat/attrscreen.h"
#include "slat/clicks.h"
#include "slat/keyboard.h"
#include "slat/markup.h"
#include "slat/screen.h"

namespace slat {

int initialised = 0;
int videomode = platform::MODEMONO;
int startmode = platform::MODEMONO;
int normalstart = 12, normalend = 13;

namespace {

constexpr std::uint8_t COLOURNAMED[4] = {0x1F, 0x0E, 0x79, 0xCF};

void releasememory() {
    delete[] offscreenpage;
    offscreenpage = nullptr;
}

}  // namespace

void ensureinitialised() {
    if (!initialised) initscreen(0);
}

void initscreen(int requested) {
    platform::Console& con = platform::console();
    if (!offscreenpage) {
        offscreenpage = new (std::nothrow) std::uint8_t[platform::SCREENBYTES];
        if (!offscreenpage) fatalerror(0);
        // Blank, so a swap before anything was drawn there shows an empty screen, not noise.
        platform::blankscreen(offscreenpage);
    }
    normalstart = 12;
    normalend = 13;

    int found = con.videomode();
    // A second initscreen must not forget the mode the user had: endscreen gives that one back.
    if (!initialised) startmode = found;
    videomode = found;
    // 0 keeps the mode found. A monochrome console ignores the request; elsewhere whatever is not
    // colour becomes black-and-white.
    if (requested == 0) requested = videomode;

    if (videomode != platform::MODEMONO) {
        if (requested == platform::MODECOLOUR) {
            // Entries 4 to 15 become their own numbers, so ^4 selects attribute 4; COLOURNAMED
            // then replaces the first four, so ^0 selects 0x1F.
            for (int i = 0; i < 16; ++i) attrtable[i] = static_cast<std::uint8_t>(i);
            std::copy(std::begin(COLOURNAMED), std::end(COLOURNAMED), attrtable);
        } else {
            requested = platform::MODEBW;
            // Entries 0 to 3 keep what they hold; with the table's start values, 4 to 15 all
            // become 0x07.
            std::fill(attrtable + 4, attrtable + 16, attrtable[0]);
        }
        normalstart = 6;
        normalend = 7;
        if (requested != videomode) con.setvideomode(requested);
        videomode = con.videomode();
    }

    initialised = 1;
    outputpage = 1;
    // Has to follow the table set-up above, or text would start in the old Normal.
    curattr = attrtable[0];

    cursorstate s{};
    // Output goes on where the hardware cursor stands after any mode change. If tracking was off,
    // the logical place is kept instead, so tracking is set only afterwards.
    getcursorstate(&s);
    currow = std::min<int>(s.row, SCREENROWS - 1);
    curcol = std::min<int>(s.col, SCREENCOLS - 1);
    tracking = true;
}

void endscreen() {
    platform::Console& con = platform::console();
    if (initialised) {
        if (startmode != videomode) {
            con.setvideomode(startmode);
            videomode = startmode;
        }
        releasememory();
        outputpage = 1;
        initialised = 0;
    }
    // Fits startmode too, since initscreen never asks for a switch between monochrome and the
    // other modes.
    con.setcursortype(normalstart, normalend);
}

std::uint8_t* savescreen(screensave* record) {
    ensureinitialised();
    platform::Console& con = platform::console();
    int row, col, start, end;
    // Asked of the console directly, because getcursorstate leaves out the shape while tracking is
    // off.
    con.getcursor(row, col, start, end);
    record->start = static_cast<std::uint8_t>(start);
    record->end = static_cast<std::uint8_t>(end);
    record->row = static_cast<std::uint8_t>(row);
    record->col = static_cast<std::uint8_t>(col);
    record->marker = SAVEMARK;
    record->left = static_cast<std::uint8_t>(winleft);
    record->top = static_cast<std::uint8_t>(wintop);
    record->right = static_cast<std::int16_t>(winright);
    record->bottom = static_cast<std::int16_t>(winbottom);
    std::uint8_t* block = new (std::nothrow) std::uint8_t[platform::SCREENBYTES];
    if (!block) fatalerror(1);
    // Always the visible screen, whichever page output goes to.
    std::memcpy(block, con.videobuffer(), platform::SCREENBYTES);
    return block;
}

void restorescreen(std::uint8_t* block, screensave* record) {
    // fatalerror does not return, so the lines below can rely on these tests.
    if (!initialised || !block || !record || record->marker != SAVEMARK) fatalerror(2);
    platform::Console& con = platform::console();
    std::memcpy(con.videobuffer(), block, platform::SCREENBYTES);
    delete[] block;
    winleft = record->left;
    wintop = record->top;
    winright = record->right;
    winbottom = record->bottom;
    // With the marker cleared, a second restore from the same record stops in fatalerror instead
    // of freeing the block twice.
    record->marker = 0;
    record->left = record->top = 0;
    record->right = record->bottom = 0;
    con.setcursortype(record->start, record->end);
    con.setcursorpos(record->row, record->col);
}

void fatalerror(int number) {
    const char* first;
    const char* second;
    switch (number) {
    case 0:
        first = "init";
        second = "not enough k, can't continue";
        break;
    case 1:
        first = "savescreen";
        second = "not enough k, can't continue";
        break;
    case 2:
        first = "restorescreen";
        second = "no screen saved, can't restore";
        break;
    default:
        first = "nasty";
        second = "looks fatal";
    }
    // The terminal is given back first, or the message would land on (and vanish with) the
    // program's own screen.
    platform::console().shutdown();
    std::printf("\n\aSLAT: %s error: %s\n", first, second);
    std::fflush(stdout);
    std::exit(1);
}

// Resets variables but does not give back a changed video mode, as endscreen does. Releasing the
// page makes the next initscreen allocate a blank one.
void resetlibrary() {
    releasememory();
    initialised = 0;
    videomode = platform::MODEMONO;
    startmode = platform::MODEMONO;
    normalstart = 12;
    normalend = 13;
    resetattributes();
    winleft = 0;
    wintop = 0;
    winright = SCREENCOLS - 1;
    winbottom = SCREENROWS - 1;
    currow = curcol = 0;
    tracking = true;
    outputpage = 1;
    tone = 1;
    attrdup = 0;
    setinterrupthandler(nullptr);
    resetclicks();
}

}  // namespace slat
