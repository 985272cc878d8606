// The text screen: 80x25 cells, one output window, a logical cursor and the hardware cursor.
// Positions are (column, row) from 0; the ones that functions take are relative to the window.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace slat {

// The screen's size is the machine's.
using platform::SCREENCOLS;
using platform::SCREENROWS;

struct cursorstate {
    std::uint8_t tracking;
    std::uint8_t start;
    std::uint8_t end;
    std::uint8_t row;
    std::uint8_t col;
};

// The window (inclusive, screen coordinates), the logical cursor and the tracking flag.
extern int winleft, wintop, winright, winbottom;
extern int currow, curcol;
extern bool tracking;
extern int outputpage;              // 1 the screen, 2 the off-screen page
extern std::uint8_t* offscreenpage; // 4000 bytes, obtained by initscreen

// Moves the logical cursor to (col, row) of the window; a coordinate outside the window wraps
// round into it (negative ones too), and the hardware cursor follows while tracking is on.
void cursorto(int col, int row);
// Makes (left, top)-(right, bottom), screen coordinates inclusive, the window; sides past the
// screen are cut to it, and a window without two columns and two rows beeps and becomes
// (1,1)-(78,23) instead.  The cursor is not moved.
void setwindow(int left, int top, int right, int bottom);
// The whole screen (0,0)-(79,24) as the window.
void fullwindow();
// The window's corners in screen coordinates, inclusive.
void getwindow(int* left, int* top, int* right, int* bottom);
// Writes `count` copies of the byte ch in the current attribute from the cursor on, across
// rows of the screen (not of the window); the cursor stays, and a run is cut at the screen's
// last cell.  A count below 1 writes nothing.
void writecells(int ch, int count);
// Blanks from the cursor to the window's right edge in the current attribute; the cursor stays.
void cleareol();
// Blanks every row of the window in the current attribute and puts the cursor at its top-left.
void clearwindow();
// The whole screen as the window, every cell blank in the current attribute, cursor at (0,0).
void clearscreen();
// Moves the window's rows up one; the new bottom row is blank in Normal.  The cursor stays.
void scrollup();
// Moves the window's rows down one; the new top row is blank in Normal.  The cursor stays.
void scrolldown();
// Clears the window (left, top)-(right, bottom) and draws a double-line frame round it (in
// entry 10 of attrtable, 15 in black-and-white mode); the window then is the inside of the
// frame, cursor at its top-left.  Sides at the screen's edge have no frame outside them: the
// frame takes the window's own outer cells there.
void framewindow(int left, int top, int right, int bottom);
// flag 1: the hardware cursor follows the logical one from now on (placed at once); 0: it stays.
void trackcursor(int flag);
// The hardware cursor to the logical cursor's cell now.
void placecursor();
// The hardware cursor's shape: scan lines start to end; a start with bit 5 (32) set hides it.
void cursorshape(int start, int end);
// Shows the cursor in the mode's normal shape and makes it track the logical one.
void cursoron();
// Hides the cursor and stops tracking; output goes on at the logical cursor.
void cursoroff();
// Fills s with the cursor: the hardware one (shape and place) while tracking, else only the
// logical place.  Returns the tracking flag, 1 or 0.
int getcursorstate(cursorstate* s);
// Puts back a cursor from getcursorstate: shape and hardware place when it was tracking; the
// logical place always, cut to the screen.  Returns the record's tracking flag.
int setcursorstate(const cursorstate* s);
// The character and attribute of the cell under the logical cursor, on the output page.
void readcell(std::uint8_t* ch, std::uint8_t* attr);
// Output goes to the screen (1) or to the off-screen page (2); any other value means 1.
void selectpage(int page);
// Exchanges the screen's cells with the off-screen page's, in place.
void swappages();
// The cells output goes to now: the screen's video buffer or the off-screen page
// (SCREENBYTES long, character then attribute).
std::uint8_t* outputcells();

}  // namespace slat
