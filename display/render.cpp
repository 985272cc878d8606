// The board on the screen, drawn straight from the table of points.
#include "display/render.h"

#include <cstdio>
#include <string>

#include "game/board.h"
#include "game/cube.h"
#include "game/endgame.h"
#include "game/state.h"
#include "slat/slat.h"

namespace display {

const char* const titletext = "The Quorrelby Game of TABULORIX.61  Terminal release, second printing";

namespace {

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
    slat::printat(5, 23, "%s", text);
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
    const game::point& pt = game::board[p];
    const bool side = game::isbar(p) || game::ishome(p);
    const int rows = side ? 5 : 6;
    const char* empty;
    if (game::ishome(p))
        empty = "    ";
    else if (game::isbar(p))
        empty = "\xB3\xBA\xB3 ";
    else
        empty = ((p % 2 == 0) != game::reversed()) ? "\xB0\xB0  " : "\xB2\xB2  ";
    const char* glyph = pt.owner == game::ME ? game::myglyph : game::yourglyph;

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
        slat::cursorto(game::board[p].labelcol, game::board[p].labelrow);
        slat::writef("%2d", 25 - p);
    }
    if (game::cubeowner == game::YOU)
        showyourcube(game::cubevalue);
    else if (game::cubeowner == game::ME)
        showmycube(game::cubevalue);
    else
        centrecube();
    for (int p = 0; p <= 27; ++p) game::setpoint(p, game::board[p].stones, game::board[p].owner);
    putat(game::reversed() ? 0 : 75, 11, "HOME");
    game::showscore();
    mypips();
    yourpips();
}

void cleardice() {
    slat::cursoroff();
    putat(47, 11, "                  ");
    putat(12, 11, "                  ");
}

void clearmycube() {
    blanksat(75, 2, 5);
    blanksat(75, 3, 5);
}

void clearyourcube() {
    blanksat(75, 19, 5);
    blanksat(75, 20, 5);
}

void centrecube() {
    game::cubevalue = game::startcube;
    game::cubeowner = 0;
    clearmycube();
    clearyourcube();
    slat::cursorto(37, 11);
    if (game::startcube == 1)
        slat::writetext("[BAR]");
    else if (game::cubevalue < 16)
        slat::writef("[ %d ]", game::cubevalue);
    else
        slat::writef("[%03d]", game::cubevalue);
}

void showbar() { putat(37, 11, "^2 BAR ^"); }

namespace {
void cubeslot(int toprow, int v) {
    char value[16];
    std::snprintf(value, sizeof value, "[%d]", v);
    putat(75, toprow, "^3CUBE^");
    slat::cursorto(75, toprow + 1);
    slat::writef("%-5s", value);
}
}  // namespace

void showmycube(int v) {
    showbar();
    cubeslot(2, v);
    game::cubeowner = game::ME;
}

void showyourcube(int v) {
    cubeslot(19, v);
    game::cubeowner = game::YOU;
}

int mypips() {
    int sum = 0;
    for (int p = 0; p <= 25; ++p)
        if (game::board[p].owner == game::ME) sum += p * game::board[p].stones;
    if (game::showpips) {
        slat::cursorto(0, 3);
        slat::writef("^0%03d", sum);
    }
    return sum;
}

int yourpips() {
    int sum = 0;
    for (int p = 0; p <= 25; ++p)
        if (game::board[p].owner == game::YOU) sum += (25 - p) * game::board[p].stones;
    if (game::showpips) {
        slat::cursorto(0, 19);
        slat::writef("^0%03d", sum);
    }
    return sum;
}

}  // namespace display
