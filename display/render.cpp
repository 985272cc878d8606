// The board on the screen, drawn straight from the table of points.
#include "display/render.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "display/prompt.h"
#include "model/board.h"
#include "slat/slat.h"

namespace display {

using model::ME;
using model::YOU;

const char* const titletext = "The Quorrelby Game of TABULORIX.61  Terminal release, second printing";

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

int homelabelcol(const looks& l) { return l.reversed ? 0 : CORNERCOL; }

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

std::string frametemplate(int row) {
    if (row == 3) return edge(true);
    if (row == 19) return edge(false);
    if (row <= 9) return inner(true, true);
    if (row <= 12) return inner(false, false);
    return inner(true, false);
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

void drawstack(const looks& l, int p, int stones, int owner) {
    const place at = placeof(l, p);
    const bool side = model::isbar(p) || model::ishome(p);
    const int rows = side ? 5 : 6;
    const char* empty;
    if (model::ishome(p))
        empty = "    ";
    else if (model::isbar(p))
        empty = "\xB3\xBA\xB3 ";
    else
        empty = ((p % 2 == 0) != (l.reversed != 0)) ? "\xB0\xB0  " : "\xB2\xB2  ";
    const char* glyph = owner == ME ? myglyph(l) : yourglyph(l);

    slat::cursoroff();
    int r = at.row;
    for (int i = 0; i < rows; ++i) {
        putat(at.col, r, empty);
        r = nextrow(r);
    }
    // Past a full column the stack goes on one character to the right, overlapping.
    for (int i = 0; i < stones; ++i) {
        r = (i % rows == 0) ? at.row : nextrow(r);
        putat(at.col + i / rows, r, glyph);
    }
}

void drawpoint(const looks& l, const model::position& pos, int p) {
    drawstack(l, p, pos.board[p].stones, pos.board[p].owner);
}

void redrawboard(const looks& l, const model::match& m) {
    for (int p = 1; p <= 24; ++p) {
        const place at = placeof(l, p);
        slat::cursorto(at.labelcol, at.labelrow);
        slat::writef("%2d", 25 - p);
    }
    if (m.cubeowner == YOU)
        showyourcube(m.cubevalue);
    else if (m.cubeowner == ME)
        showmycube(m.cubevalue);
    else
        showcentrecube(m.startcube);
    for (int p = 0; p < model::POINTS; ++p) drawpoint(l, m.pos, p);
    putat(homelabelcol(l), HOMEROW, HOMELABEL);
    showscore(m);
    showpips(l, m.pos);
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

void showcentrecube(int startcube) {
    clearmycube();
    clearyourcube();
    if (startcube == 1)
        putat(CUBECOL, CUBEROW, "[BAR]");
    else
        showcubevalue(startcube);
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
}

void showyourcube(int v) { cubeslot(19, v); }

void showscore(const model::match& m) {
    slat::cursorto(39, 0);
    slat::cleareol();
    if (m.length > 0) {
        // Ending at the row's end, clear of the title: the longest, "25-point match, Crawford:
        // You 24, Me 24", starts at column 40.
        char text[64];
        const int n = std::snprintf(text, sizeof text, "%d-point match%s:  You %d, Me %d", m.length,
                                    m.crawford ? ", Crawford" : "", m.yourscore, m.myscore);
        slat::cursorto(platform::SCREENCOLS - n, 0);
        slat::writetext(text);
        return;
    }
    slat::cursorto(53, 0);
    slat::writef("SCORE:  You %d, Me %d", m.yourscore, m.myscore);
}

namespace {
int piprow(int side) { return side == ME ? 3 : 19; }
}  // namespace

void showpipcount(const looks& l, int side, int pips) {
    if (!l.showpips) return;
    slat::cursorto(0, piprow(side));
    slat::writef("^0%03d", pips);
}

void showpips(const looks& l, const model::position& pos) {
    showpipcount(l, ME, model::mypips(pos));
    showpipcount(l, YOU, model::yourpips(pos));
}

void blankpips() {
    for (int side : {ME, YOU}) putat(0, piprow(side), "   ");
}

void reverseboard(looks& l) {
    slat::cursoroff();
    // Drawn empty where they stand, the trays are wiped before they move.
    drawstack(l, model::METRAY, 0, 0);
    drawstack(l, model::YOUTRAY, 0, 0);
    l.reversed = !l.reversed;
    putat(0, HOMEROW, "    ");
    putat(CORNERCOL, HOMEROW, "    ");
}

int pointat(const looks& l, int col, int row) {
    for (int p = 0; p < model::POINTS; ++p) {
        const place at = placeof(l, p);
        const bool playing = p >= 1 && p <= 24;
        if (playing && row == at.labelrow && col >= at.labelcol && col < at.labelcol + LABELCOLS)
            return p;
        if (col < at.col || col >= at.col + STACKCOLS) continue;
        const bool upper = at.row <= UPPERLAST;
        if (upper ? row >= UPPERFIRST && row <= UPPERLAST : row >= LOWERFIRST && row <= LOWERLAST)
            return p;
    }
    return NOPOINT;
}

bool onhomelabel(const looks& l, int col, int row) {
    return row == HOMEROW && col >= homelabelcol(l) && col < homelabelcol(l) + HOMEWIDTH;
}

}  // namespace display
