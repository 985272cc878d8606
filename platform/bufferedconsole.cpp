#include "platform/bufferedconsole.h"

namespace platform {

bufferedconsole::bufferedconsole(int startmode) : mode(startmode) { blankscreen(buffer); }

void bufferedconsole::setvideomode(int m) {
    if (!takesmode(m)) return;
    mode = m;
    blankscreen(buffer);
    cursorrow = cursorcol = 0;
}

void bufferedconsole::setcursorpos(int row, int col) {
    cursorrow = row;
    cursorcol = col;
    cursorplaced();
}

void bufferedconsole::setcursortype(int start, int end) {
    cursorstart = start;
    cursorend = end;
}

void bufferedconsole::getcursor(int& row, int& col, int& start, int& end) {
    row = cursorrow;
    col = cursorcol;
    start = cursorstart;
    end = cursorend;
}

}  // namespace platform
