// The board on the screen: frame, points and stones, numbers, cube, dice areas, score line and
// pip counts, each drawn from the values it is given, through the console library.
#pragma once

#include "display/looks.h"
#include "model/match.h"
#include "model/position.h"

namespace display {

extern const char* const titletext;   // "The Quorrelby Game of TABULORIX" and the version text

// Clears the screen and draws the title line and the empty frame, with text at the question
// row; the cursor is left hidden.
void drawframe(const char* text);
// Draws `stones` stones of owner at p's place: its empty pattern, then the stones six to a
// column (five on a bar or tray), each further column one character to the right.
void drawstack(const looks& l, int p, int stones, int owner);
// Draws point p as pos holds it.
void drawpoint(const looks& l, const model::position& pos, int p);
// The row after r in a stack: r + 1 in the upper half (r up to 9), r - 1 in the lower.
int nextrow(int r);
// Point numbers, the cube where its owner has it, all 28 points, the HOME label, the score
// line and both pip counts.  The frame is not drawn.
void redrawboard(const looks& l, const model::match& m);
// Blanks both dice areas of row 11.
void cleardice();
// The cube in the middle: both corners blank, and "[BAR]" for a start value of 1, else the
// value.
void showcentrecube(int startcube);
// The cube's value in the middle of the board: "[ %d ]" below 16, "[%03d]" from 16 on.
void showcubevalue(int v);
// The bar label in the middle, in Emphasis, once the cube has left it.
void showbar();
// The cube with value v in ME's corner, and the bar label.
void showmycube(int v);
// The cube with value v in YOU's corner.  The bar label is the caller's.
void showyourcube(int v);
void clearmycube();     // blanks ME's cube corner
void clearyourcube();   // blanks YOU's
// Blanks row 0 from column 39 and writes "SCORE:  You %d, Me %d" at column 53; in a match,
// "5-point match:  You %d, Me %d" ending at the row's end, ", Crawford" after "match" in that
// game.
void showscore(const model::match& m);
// A pip count in its place beside the board (ME's at row 3, YOU's at row 19), in Normal, when
// the looks show them.
void showpipcount(const looks& l, int side, int pips);
// Both pip counts of pos, ME's first.
void showpips(const looks& l, const model::position& pos);
// Blanks both pip-count places.
void blankpips();
// The Reverse command on the screen: the trays drawn empty where they stand, the HOME label
// wiped, and the looks mirrored.  The caller redraws the board.
void reverseboard(looks& l);

// Where the board is on the screen.  The point (0 to 27) whose column holds the screen cell
// (col, row) in the point's half of the board (rows 4 to 9 or 13 to 18): the four columns its
// stack is drawn in, and for points 1 to 24 also their number.  NOPOINT for any other cell.
constexpr int NOPOINT = -1;
int pointat(const looks& l, int col, int row);
// True for a cell of the HOME label, beside the trays.
bool onhomelabel(const looks& l, int col, int row);

}  // namespace display
