/*
 * Draws cells of two bytes, character then attribute, into the video buffer or an off-screen page,
 * whichever outputcells picks on each call. The window corners and the logical cursor are shared
 * globals in absolute screen coordinates. cursorto translates window-relative positions into them,
 * and the writing and scrolling functions work from them directly. Changing the window leaves the
 * cursor behind, so setwindow needs a cursorto after it before anything is drawn.
 */
#include "slat/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "slat/keyboard.h"
#include "slat/markup.h"
#include "slat/video.h"

namespace slat {

int winleft = 0, wintop = 0, winright = SCREENCOLS - 1, winbottom = SCREENROWS - 1;
int currow = 0, curcol = 0;
bool tracking = true;
int outputpage = 1;
std::uint8_t* offscreenpage = nullptr;

namespace {

constexpr int ROWBYTES = SCREENCOLS * 2;
constexpr int SCREENCELLS = SCREENCOLS * SCREENROWS;
constexpr std::uint8_t BLANK = ' ';

// A remainder that is never negative, so that no coordinate can leave the window (and the
// cell buffer) whatever the caller passes.
int wrap(int value, int span) {
    // The remainder takes the sign of value: with a span of 80, -1 stays -1 and then becomes 79,
    // the last column, while 80 becomes 0.
    int r = value % span;
    return r < 0 ? r + span : r;
}

void blankrow(std::uint8_t* cells, int row, std::uint8_t attr) {
    std::uint8_t* p = cells + row * ROWBYTES + winleft * 2;
    for (int c = winleft; c <= winright; ++c) {
        *p++ = BLANK;
        *p++ = attr;
    }
}

}  // namespace

std::uint8_t* outputcells() {
    ensureinitialised();
    if (outputpage == 2 && offscreenpage) return offscreenpage;
    return platform::console().videobuffer();
}

void placecursor() { platform::console().setcursorpos(currow, curcol); }

void cursorto(int col, int row) {
    currow = wrap(row, winbottom - wintop + 1) + wintop;
    curcol = wrap(col, winright - winleft + 1) + winleft;
    if (tracking) placecursor();
}

void setwindow(int left, int top, int right, int bottom) {
    if (right > SCREENCOLS - 1) right = SCREENCOLS - 1;
    if (left < 0) left = 0;
    if (bottom > SCREENROWS - 1) bottom = SCREENROWS - 1;
    if (top < 0) top = 0;
    // A left of 90 is not clipped above, but right is at most 79 by now, so the test fails.
    // Whatever passes lies wholly on the screen.
    if (left < right && top < bottom) {
        winleft = left;
        wintop = top;
        winright = right;
        winbottom = bottom;
        return;
    }
    beep();
    winleft = 1;
    wintop = 1;
    winright = SCREENCOLS - 2;
    winbottom = SCREENROWS - 2;
}

void fullwindow() { setwindow(0, 0, SCREENCOLS - 1, SCREENROWS - 1); }

void getwindow(int* left, int* top, int* right, int* bottom) {
    *left = winleft;
    *top = wintop;
    *right = winright;
    *bottom = winbottom;
}

void writecells(int ch, int count) {
    // Fetched before the cursor and curattr are read, because a first call runs initscreen, which
    // sets them.
    std::uint8_t* cells = outputcells();
    if (count < 1) return;
    // Row 24, column 70 is cell 1990 of 2000, so a count of 20 is cut to 10.
    int first = currow * SCREENCOLS + curcol;
    // A run is cut at the end of the screen rather than written past the buffer.
    int n = std::min(count, SCREENCELLS - first);
    if (n <= 0) return;
    std::uint8_t* p = cells + first * 2;
    p[0] = static_cast<std::uint8_t>(ch);
    p[1] = curattr;
    for (int i = 1; i < n; ++i) std::memcpy(p + i * 2, p, 2);
}

// A cursor right of the window gives a count of zero or less, which writecells ignores.
void cleareol() { writecells(BLANK, winright - curcol + 1); }

void clearwindow() {
    // If initscreen first ran inside the loop's cleareol, it would turn tracking on again and move
    // the cursor off the row being cleared.
    ensureinitialised();
    bool was = tracking;
    tracking = false;
    for (int i = 0; i <= winbottom - wintop; ++i) {
        cursorto(0, i);
        cleareol();
    }
    cursorto(0, 0);
    tracking = was;
    if (tracking) placecursor();
}

void clearscreen() {
    ensureinitialised();
    fullwindow();
    cursorto(0, 0);
    writecells(BLANK, SCREENCELLS);
}

void scrollup() {
    std::uint8_t* cells = outputcells();
    int bytes = (winright - winleft + 1) * 2;
    // Top to bottom, so each row is read before it is overwritten. Only the window's columns move,
    // so a frame around it stays.
    for (int r = wintop; r < winbottom; ++r)
        std::memmove(cells + r * ROWBYTES + winleft * 2, cells + (r + 1) * ROWBYTES + winleft * 2,
                     bytes);
    blankrow(cells, winbottom, attrtable[0]);
}

void scrolldown() {
    std::uint8_t* cells = outputcells();
    int bytes = (winright - winleft + 1) * 2;
    // Bottom to top here: the other order would copy the top row into all the others.
    for (int r = winbottom; r > wintop; --r)
        std::memmove(cells + r * ROWBYTES + winleft * 2, cells + (r - 1) * ROWBYTES + winleft * 2,
                     bytes);
    blankrow(cells, wintop, attrtable[0]);
}

void framewindow(int left, int top, int right, int bottom) {
    ensureinitialised();
    setwindow(left, top, right, bottom);
    clearwindow();
    std::uint8_t was = curattr;
    curattr = attrtable[videomode == platform::MODEBW ? 15 : 10];
    int l = winleft, t = wintop, r = winright, b = winbottom;
    // Makes cursorto take absolute positions; under the inner window, frame cells outside it would
    // wrap back inside.
    fullwindow();
    // A window (10,5)-(60,20) gets its frame at (9,4)-(61,21) and keeps its size; the full screen
    // shrinks to (1,1)-(78,23).
    int fl = l > 0 ? l - 1 : l;
    int ft = t > 0 ? t - 1 : t;
    int fr = r < SCREENCOLS - 1 ? r + 1 : r;
    int fb = b < SCREENROWS - 1 ? b + 1 : b;
    cursorto(fl, ft);
    writecells(0xCD, fr - fl);
    cursorto(fr, ft);
    writecells(0xBB, 1);
    for (int i = 1; i <= fb - ft - 1; ++i) {
        cursorto(fr, ft + i);
        writecells(0xBA, 1);
    }
    cursorto(fr, fb);
    writecells(0xBC, 1);
    cursorto(fl, fb);
    writecells(0xCD, fr - fl);
    // writecells does not move the cursor, so this corner replaces the first cell of the run just
    // drawn.
    writecells(0xC8, 1);
    for (int i = 1; i <= fb - ft - 1; ++i) {
        cursorto(fl, ft + i);
        writecells(0xBA, 1);
    }
    cursorto(fl, ft);
    writecells(0xC9, 1);
    setwindow(fl + 1, ft + 1, fr - 1, fb - 1);
    cursorto(0, 0);
    curattr = was;
}

void trackcursor(int flag) {
    tracking = flag != 0;
    if (tracking) placecursor();
}

void cursorshape(int start, int end) { platform::console().setcursortype(start, end); }

void cursoron() {
    trackcursor(1);
    cursorshape(normalstart, normalend);
}

void cursoroff() {
    trackcursor(0);
    cursorshape(32, 32);
}

// While tracking is off, start and end stay as the caller had them; setcursorstate reads them only
// if the record's tracking is set.
int getcursorstate(cursorstate* s) {
    if (tracking) {
        int row, col, start, end;
        platform::console().getcursor(row, col, start, end);
        s->start = static_cast<std::uint8_t>(start);
        s->end = static_cast<std::uint8_t>(end);
        s->row = static_cast<std::uint8_t>(row);
        s->col = static_cast<std::uint8_t>(col);
    } else {
        s->row = static_cast<std::uint8_t>(currow);
        s->col = static_cast<std::uint8_t>(curcol);
    }
    s->tracking = tracking ? 1 : 0;
    return s->tracking;
}

int setcursorstate(const cursorstate* s) {
    if (s->tracking) {
        cursorshape(s->start, s->end);
        platform::console().setcursorpos(s->row, s->col);
    }
    // The logical cursor addresses cells directly: a record from elsewhere must not put it
    // off the screen.
    currow = std::min<int>(s->row, SCREENROWS - 1);
    curcol = std::min<int>(s->col, SCREENCOLS - 1);
    return s->tracking;
}

void readcell(std::uint8_t* ch, std::uint8_t* attr) {
    const std::uint8_t* p = outputcells() + (currow * SCREENCOLS + curcol) * 2;
    *ch = p[0];
    *attr = p[1];
}

void selectpage(int page) {
    // initscreen sets outputpage to 1, so starting up after the assignment would undo the choice.
    ensureinitialised();
    outputpage = page == 2 ? 2 : 1;
}

void swappages() {
    ensureinitialised();
    std::uint8_t* screen = platform::console().videobuffer();
    // Exchanging in place needs no temporary block, so the swap cannot fail for lack of memory.
    std::swap_ranges(screen, screen + platform::SCREENBYTES, offscreenpage);
}

}  // namespace slat
