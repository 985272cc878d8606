// The text screen: 80x25 cells, one output window, a logical cursor and the hardware cursor.
#pragma once

#include <cstdint>

namespace slat {

constexpr int SCREENCOLS = 80;
constexpr int SCREENROWS = 25;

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

void cursorto(int col, int row);
void setwindow(int left, int top, int right, int bottom);
void fullwindow();
void getwindow(int* left, int* top, int* right, int* bottom);
void writecells(int ch, int count);
void cleareol();
void clearwindow();
void clearscreen();
void scrollup();
void scrolldown();
void framewindow(int left, int top, int right, int bottom);
void trackcursor(int flag);
void placecursor();
void cursorshape(int start, int end);
void cursoron();
void cursoroff();
int getcursorstate(cursorstate* s);
int setcursorstate(const cursorstate* s);
void readcell(std::uint8_t* ch, std::uint8_t* attr);
void selectpage(int page);
void swappages();

// The cells output goes to now: the screen's video buffer or the off-screen page.
std::uint8_t* outputcells();

}  // namespace slat
