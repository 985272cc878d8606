// The 80x25 buffer on a screen one row short (a terminal of 24 rows, the default of most):
// one row that carries nothing on the screen of the moment is left out, and the rows below it
// move up one.  The buffer stays 80x25 for everything above the platform; only what is shown
// and where a click lands differ.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// The fewest rows the whole screen can be shown on.
constexpr int FEWESTROWS = SCREENROWS - 1;

// The rows of the buffer a screen of `rows` rows shows: all of them, or all but one.
inline int shownrowsfor(int rows) { return rows >= SCREENROWS ? SCREENROWS : FEWESTROWS; }

// Whether a row of the cells carries nothing: blanks (space, 0 or 255) all in one attribute,
// so that leaving it out leaves nothing unseen but a strip of one colour.
bool emptyrow(const std::uint8_t* cells, int row);

// The row a screen of `rows` rows leaves out, or -1 when it shows all 25.  It is the topmost
// row that carries nothing and is not the visible cursor's (`cursorrow`, -1 for a hidden
// cursor): the empty row under the board's title, the blank above the logo, the blank between
// the story's first two paragraphs.  When every row carries something, the last one not under
// the cursor goes.
int leftoutrow(const std::uint8_t* cells, int rows, int cursorrow);

// The cells as that screen shows them, into `out` (SCREENBYTES): the buffer without the row
// left out, and blanks in the last row, which is not shown.
void fitrows(const std::uint8_t* cells, int leftout, std::uint8_t* out);

// Where a row of the buffer is on that screen (-1 for the row left out), and where a row of
// the screen is in the buffer.
inline int screenrow(int bufferrow, int leftout) {
    if (leftout < 0 || bufferrow < leftout) return bufferrow;
    return bufferrow == leftout ? -1 : bufferrow - 1;
}
inline int bufferrow(int screenrow, int leftout) {
    return leftout < 0 || screenrow < leftout ? screenrow : screenrow + 1;
}

// The user's own screen narrower than 80 columns, where the program writes its first lines
// (the start-up question) as output, before it needs the whole screen: each row of the buffer
// takes as many of the terminal's lines as its 80 columns need, `cols` columns each, and the
// terminal wraps from one to the next.  `out` (SCREENBYTES, rows of SCREENCOLS cells) holds
// the lines as rows, their cells past `cols` blank, as far as SCREENROWS lines go.
// A width not known (0) folds nothing.
inline int linesperrow(int cols) {
    return cols >= SCREENCOLS || cols < 1 ? 1 : (SCREENCOLS + cols - 1) / cols;
}
void foldrows(const std::uint8_t* cells, int cols, std::uint8_t* out);

}  // namespace platform
