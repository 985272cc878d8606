// The board on the screen, drawn straight from the table of points.
#include "display/render.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "display/prompt.h"
#include "model/board.h"
#include "model/cube.h"
#include "model/score.h"
#include "slat/slat.h"

namespace display {

using model::board;
using model::ME;
using model::YOU;

const char* const titletext = "The Quorrelby Game of TABULORIX.61  Terminal release, second printing";

int showpips = 1;

namespace {

// The cube's place in the middle of the board, and the corners' column.
constexpr int CUBECOL = 37, CUBEROW = 11, CORNERCOL = 75;

// The HOME label, in the middle row by the trays.
constexpr int HOMEROW = 11;
const char* const HOMELABEL = "HOME";
constexpr int HOMEWIDTH = 4;

// A stack's columns: its empty pattern, which fifteen stones also fill.
constexpr int STACKCOLS = 4;
constexpr int LABELCOLS = 2;   // a point's number, "%2d"
// The rows of each half between the frame's edge and the middle of the board.
constexpr int UPPERFIRST = 4, UPPERLAST = 9, LOWERFIRST = 13, LOWERLAST = 18;

int homelabelcol() { return model::reversed() ? 0 : CORNERCOL; }

const char* const MARGIN = "     ";
constexpr int FRAMECOLS = 69;   // columns 5 to 73
constexpr int FIRSTFRAMECOL = 5;

// Columns of the shaded pairs, left half and right half, in screen order.
constexpr int POINTCOLS[12] = {8, 13, 18, 23, 28, 33, 43, 48, 53, 58, 63, 68};

// Rows 3 to 19 of the frame as templates of 69 characters, one per kind of row.
std::string edge(bool top) {
    std::string t(FRAMECOLS, '\xCD');
    auto at = [&](int col, char c) { t[col - FIRSTFRAMECOL] = c; };
    at(5, top ? '\xC9' : '\xC8');
    at(6, top ? '\xD1' : '\xCF');
    at(38, top ? '\xB8' : '\xBE');
    at(39, 'o');
    at(40, top ? '\xD5' : '\xD4');
    at(72, top ? '\xD1' : '\xCF');
    at(73, top ? '\xBB' : '\xBC');
    return t;
}

// lightfirst: the first point column of the row is light; the shades then alternate.
std::string inner(bool points, bool lightfirst) {
    std::string t(FRAMECOLS, ' ');
    auto at = [&](int col, char c) { t[col - FIRSTFRAMECOL] = c; };
    at(5, '\xBA');
    at(6, '\xB3');
    at(38, '\xB3');
    at(39, '\xBA');
    at(40, '\xB3');
    at(72, '\xB3');
    at(73, '\xBA');
    if (points) {
        for (int i = 0; i < 12; ++i) {
            const bool light = ((i % 6) % 2 == 0) == lightfirst;
            const char shade = light ? '\xB0' : '\xB2';
            at(POINTCOLS[i], shade);
            at(POINTCOLS[i] + 1, shade);
        }
    }
    return t;
}

const std::string& frametemplate(int row) {
    static const std::string top = edge(true), bottom = edge(false);
    static const std::string upper = inner(true, true), middle = inner(false, false),
                             lower = inner(true, false);
    if (row == 3) return top;
    if (row == 19) return bottom;
    if (row <= 9) return upper;
    if (row <= 12) return middle;
    return lower;
}

// Text at a place of the board, without touching the rest of the line.
void putat(int col, int row, const char* text) {
    slat::cursorto(col, row);
    slat::writetext(text);
}

void blanksat(int col, int row, int count) {
    slat::cursorto(col, row);
    slat::writecells(' ', count);
}

}  // namespace

void drawframe(const char* text) {
    slat::clearscreen();
    slat::cursoroff();
    slat::printat(PROMPTCOL, QUESTIONROW, "%s", text);
    slat::cursoroff();
    slat::cursorto(0, 0);
    slat::writef("%s%s", MARGIN, titletext);
    for (int row = 3; row <= 19; ++row) {
        slat::cursorto(0, row);
        slat::writetext(MARGIN);
        slat::writetext(frametemplate(row).c_str());
    }
}

int nextrow(int r) { return r <= 9 ? r + 1 : r - 1; }

void drawpoint(int p) {
    const model::point& pt = board[p];
    const bool side = model::isbar(p) || model::ishome(p);
    const int rows = side ? 5 : 6;
    const char* empty;
    if (model::ishome(p))
        empty = "    ";
    else if (model::isbar(p))
        empty = "\xB3\xBA\xB3 ";
    else
        empty = ((p % 2 == 0) != model::reversed()) ? "\xB0\xB0  " : "\xB2\xB2  ";
    const char* glyph = pt.owner == ME ? myglyph : yourglyph;

    slat::cursoroff();
    int r = pt.row;
    for (int i = 0; i < rows; ++i) {
        putat(pt.col, r, empty);
        r = nextrow(r);
    }
    // Past a full column the stack goes on one character to the right, overlapping.
    for (int i = 0; i < pt.stones; ++i) {
        r = (i % rows == 0) ? pt.row : nextrow(r);
        putat(pt.col + i / rows, r, glyph);
    }
}

void redrawboard() {
    for (int p = 1; p <= 24; ++p) {
        slat::cursorto(board[p].labelcol, board[p].labelrow);
        slat::writef("%2d", 25 - p);
    }
    if (model::cubeowner == YOU)
        showyourcube(model::cubevalue);
    else if (model::cubeowner == ME)
        showmycube(model::cubevalue);
    else
        centrecube();
    for (int p = 0; p < model::POINTS; ++p) model::setpoint(p, board[p].stones, board[p].owner);
    putat(homelabelcol(), HOMEROW, HOMELABEL);
    showscore();
    model::mypips();
    model::yourpips();
}

void cleardice() {
    slat::cursoroff();
    putat(47, 11, "                  ");
    putat(12, 11, "                  ");
}

void clearmycube() {
    blanksat(CORNERCOL, 2, 5);
    blanksat(CORNERCOL, 3, 5);
}

void clearyourcube() {
    blanksat(CORNERCOL, 19, 5);
    blanksat(CORNERCOL, 20, 5);
}

void centrecube() {
    model::cubevalue = model::startcube;
    model::cubeowner = 0;
    clearmycube();
    clearyourcube();
    if (model::startcube == 1)
        putat(CUBECOL, CUBEROW, "[BAR]");
    else
        showcubevalue(model::cubevalue);
}

void showcubevalue(int v) {
    slat::cursorto(CUBECOL, CUBEROW);
    if (v < 16)
        slat::writef("[ %d ]", v);
    else
        slat::writef("[%03d]", v);
}

void showbar() { putat(CUBECOL, CUBEROW, "^2 BAR ^"); }

namespace {
void cubeslot(int toprow, int v) {
    char value[16];
    std::snprintf(value, sizeof value, "[%d]", v);
    putat(CORNERCOL, toprow, "^3CUBE^");
    slat::cursorto(CORNERCOL, toprow + 1);
    slat::writef("%-5s", value);
}
}  // namespace

void showmycube(int v) {
    showbar();
    cubeslot(2, v);
    model::cubeowner = ME;
}

void showyourcube(int v) {
    cubeslot(19, v);
    model::cubeowner = YOU;
}

void showscore() {
    slat::cursorto(39, 0);
    slat::cleareol();
    slat::cursorto(53, 0);
    slat::writef("SCORE:  You %d, Me %d", model::yourscore, model::myscore);
}

namespace {
int piprow(int side) { return side == ME ? 3 : 19; }
}  // namespace

void showpipcount(int side, int pips) {
    if (!showpips) return;
    slat::cursorto(0, piprow(side));
    slat::writef("^0%03d", pips);
}

void blankpips() {
    for (int side : {ME, YOU}) putat(0, piprow(side), "   ");
}

int pointat(int col, int row) {
    for (int p = 0; p < model::POINTS; ++p) {
        const model::point& pt = board[p];
        const bool playing = p >= 1 && p <= 24;
        if (playing && row == pt.labelrow && col >= pt.labelcol && col < pt.labelcol + LABELCOLS)
            return p;
        if (col < pt.col || col >= pt.col + STACKCOLS) continue;
        const bool upper = pt.row <= UPPERLAST;
        if (upper ? row >= UPPERFIRST && row <= UPPERLAST : row >= LOWERFIRST && row <= LOWERLAST)
            return p;
    }
    return NOPOINT;
}

bool onhomelabel(int col, int row) {
    return row == HOMEROW && col >= homelabelcol() && col < homelabelcol() + HOMEWIDTH;
}

}  // namespace display
