// The board's commands as a whole: set-up, Reverse and Swap, and the model wired to the screen.
#include "display/board.h"

#include "display/prompt.h"
#include "display/render.h"
#include "model/board.h"
#include "model/cube.h"
#include "slat/slat.h"

namespace display {

using model::board;
using model::MEBAR;
using model::METRAY;
using model::ME;
using model::YOU;
using model::YOUBAR;
using model::YOUTRAY;

namespace {

// The two pairs of stone glyphs, ME's first.
const char* const FIRSTME = "^2[]^";
const char* const FIRSTYOU = "^1()^";
const char* const SECONDME = "^2\xDF\xDF^";
const char* const SECONDYOU = "^1\xF0\xF0^";

}  // namespace

const char* myglyph = FIRSTME;
const char* yourglyph = FIRSTYOU;
int swapped = 0, altglyphs = 0;

void clearboard() {
    model::tomove = 0;
    centrecube();
    for (auto& pt : board) pt.stones = pt.owner = 0;
    redrawboard();
}

void setupgame() {
    model::startcube = 1;
    cleardice();
    clearboard();
    // Each step is seen as stones leaving a tray for their point.
    model::setpoint(METRAY, 15, ME);
    model::setpoint(YOUTRAY, 15, YOU);
    model::setpoint(YOUTRAY, 13, YOU);
    model::setpoint(1, 2, YOU);
    model::setpoint(YOUTRAY, 8, YOU);
    model::setpoint(12, 5, YOU);
    model::setpoint(YOUTRAY, 5, YOU);
    model::setpoint(17, 3, YOU);
    model::setpoint(YOUTRAY, 0, 0);
    model::setpoint(19, 5, YOU);
    model::setpoint(METRAY, 10, ME);
    model::setpoint(6, 5, ME);
    model::setpoint(METRAY, 7, ME);
    model::setpoint(8, 3, ME);
    model::setpoint(METRAY, 2, ME);
    model::setpoint(13, 5, ME);
    model::setpoint(METRAY, 0, 0);
    model::setpoint(24, 2, ME);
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

void resetglyphs() {
    swapped = altglyphs = 0;
    myglyph = FIRSTME;
    yourglyph = FIRSTYOU;
}

void reverseboard() {
    slat::cursoroff();
    const short kept[4] = {board[METRAY].stones, board[YOUTRAY].stones, board[MEBAR].stones,
                           board[YOUBAR].stones};
    // Drawn empty where they stand, the trays are wiped before they move.
    model::setpoint(METRAY, 0, 0);
    model::setpoint(YOUTRAY, 0, 0);
    model::mirrorrow(1);
    model::mirrorrow(13);
    slat::cursorto(0, 11);
    slat::writetext("    ");
    slat::cursorto(75, 11);
    slat::writetext("    ");
    const short traycol = model::reversed() ? 0 : 75;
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

void attach() {
    model::setpointhook(drawpoint);
    model::setpipshook(showpipcount);
}

void resetdisplay() {
    model::resetmodel();
    resetglyphs();
    showpips = 1;
    promptbuf[0] = '\0';
    attach();
}

}  // namespace display
