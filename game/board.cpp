// The table of points and the two commands that act on it as a whole (Swap, Reverse).
#include "game/board.h"

#include "display/render.h"
#include "game/cube.h"
#include "slat/slat.h"

namespace game {

namespace {

const char* const FIRSTME = "^2[]^";
const char* const FIRSTYOU = "^1()^";
const char* const SECONDME = "^2\xDF\xDF^";
const char* const SECONDYOU = "^1\xF0\xF0^";

constexpr int MEBAR = 25, YOUBAR = 0, YOUTRAY = 26, METRAY = 27;

// The column of the pair k and 25 - k: five to the left per pair from 68, the bars'
// column 38 skipped between points 6 and 7.
int pointcolumn(int k) {
    int col = 68 - 5 * (k - 1);
    if (k >= 7) col -= 5;
    return col;
}

}  // namespace

int barpoint(int side) { return side == ME ? MEBAR : YOUBAR; }
int homepoint(int side) { return side == YOU ? YOUTRAY : METRAY; }
int otherside(int side) { return side == ME ? YOU : ME; }
bool isbar(int p) { return p == YOUBAR || p == MEBAR; }
bool ishome(int p) { return p == YOUTRAY || p == METRAY; }
bool reversed() { return board[1].col < 40; }

void setpoint(int p, int count, int side) {
    if (count < 1) {
        board[p].stones = 0;
        board[p].owner = 0;
    } else {
        board[p].stones = static_cast<short>(count);
        board[p].owner = static_cast<short>(side);
    }
    display::drawpoint(p);
}

void clearboard() {
    tomove = 0;
    display::centrecube();
    for (auto& pt : board) pt.stones = pt.owner = 0;
    display::redrawboard();
}

void setupgame() {
    startcube = 1;
    display::cleardice();
    clearboard();
    // Each step is seen as stones leaving a tray for their point.
    setpoint(METRAY, 15, ME);
    setpoint(YOUTRAY, 15, YOU);
    setpoint(YOUTRAY, 13, YOU);
    setpoint(1, 2, YOU);
    setpoint(YOUTRAY, 8, YOU);
    setpoint(12, 5, YOU);
    setpoint(YOUTRAY, 5, YOU);
    setpoint(17, 3, YOU);
    setpoint(YOUTRAY, 0, 0);
    setpoint(19, 5, YOU);
    setpoint(METRAY, 10, ME);
    setpoint(6, 5, ME);
    setpoint(METRAY, 7, ME);
    setpoint(8, 3, ME);
    setpoint(METRAY, 2, ME);
    setpoint(13, 5, ME);
    setpoint(METRAY, 0, 0);
    setpoint(24, 2, ME);
}

void swapglyphs() {
    swapped = !swapped;
    if (swapped) {
        const char* t = myglyph;
        myglyph = yourglyph;
        yourglyph = t;
        return;
    }
    altglyphs = !altglyphs;
    myglyph = altglyphs ? SECONDME : FIRSTME;
    yourglyph = altglyphs ? SECONDYOU : FIRSTYOU;
}

void mirrorrow(int first) {
    for (int k = 0; k <= 5; ++k) {
        point& a = board[first + k];
        point& b = board[first + 11 - k];
        short t = a.col;
        a.col = b.col;
        b.col = t;
        a.labelcol = a.col;
        b.labelcol = b.col;
    }
}

void reverseboard() {
    slat::cursoroff();
    const short kept[4] = {board[METRAY].stones, board[YOUTRAY].stones, board[MEBAR].stones,
                           board[YOUBAR].stones};
    // Drawn empty where they stand, the trays are wiped before they move.
    setpoint(METRAY, 0, 0);
    setpoint(YOUTRAY, 0, 0);
    mirrorrow(1);
    mirrorrow(13);
    slat::cursorto(0, 11);
    slat::writetext("    ");
    slat::cursorto(75, 11);
    slat::writetext("    ");
    const short traycol = reversed() ? 0 : 75;
    board[METRAY].col = board[YOUTRAY].col = traycol;
    // Stones go back without a drawing: the caller redraws the whole board.  An empty
    // tray or bar keeps owner 0 so the table never shows an owner without stones.
    const int places[4] = {METRAY, YOUTRAY, MEBAR, YOUBAR};
    const int owners[4] = {ME, YOU, ME, YOU};
    for (int i = 0; i < 4; ++i) {
        board[places[i]].stones = kept[i];
        board[places[i]].owner = static_cast<short>(kept[i] > 0 ? owners[i] : 0);
    }
}

void setcoordinates() {
    for (auto& pt : board) pt = point{};
    for (int k = 1; k <= 12; ++k) {
        const short col = static_cast<short>(pointcolumn(k));
        board[k] = point{0, 0, col, 4, col, 2};
        board[25 - k] = point{0, 0, col, 18, col, 20};
    }
    board[YOUBAR] = point{0, 0, 38, 17, 0, 0};
    board[MEBAR] = point{0, 0, 38, 5, 0, 0};
    board[YOUTRAY] = point{0, 0, 75, 17, 0, 0};
    board[METRAY] = point{0, 0, 75, 5, 0, 0};
}

}  // namespace game
