// Arrange mode: the player sets up any position by moving stones by hand.
#include "game/arrange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/prompt.h"
#include "display/render.h"
#include "game/clicks.h"
#include "game/dice.h"
#include "game/entry.h"
#include "game/state.h"
#include "model/board.h"
#include "model/rules.h"
#include "slat/slat.h"

namespace game {

using display::appendprompt;
using display::MESSAGEROW;
using display::myglyph;
using display::promptbuf;
using display::PROMPTCOL;
using display::QUESTIONROW;
using display::yourglyph;
using model::board;
using model::MEBAR;
using model::METRAY;
using model::NOMOVE;
using model::YOU;
using model::YOUBAR;
using model::YOUTRAY;

namespace {
// The number is the one redrawboard puts beside the point: 19 gives "6", 24 gives "1". For a bar
// or tray the result is only provisional, as arrangemove writes BAR or HOME over it.
void pointname(char* out, std::size_t size, int p) {
    std::snprintf(out, size, "%d", std::abs(25 - p));
}
}  // namespace

// The loop has no exit of its own: a LeaveGame thrown somewhere below arrangestep ends it, and is
// caught here so that it goes no further and the redraw still runs.
void arrange() {
    try {
        model::tomove = -1;
        if (!expert)
            slat::printat(PROMPTCOL, MESSAGEROW, "Type BAR or HOME, or the Number of a Point.");
        for (;;) {
            model::mypips();
            model::yourpips();
            arrangestep();
        }
    } catch (const LeaveGame&) {
    }
    display::redrawboard();
}

// The prompt is set afresh for each attempt because arrangemove appends the answers to promptbuf;
// a refused move would otherwise leave its text in front of the next question.
void arrangestep() {
    do {
        display::setprompt("Move a Stone From? ");
        slat::printat(PROMPTCOL, QUESTIONROW, "%s", promptbuf);
    } while (!arrangemove());
}

// The board is written only after the last check, so a return of 0 leaves the position as it was.
int arrangemove() {
    char answer[16];
    // BAR and HOME answer ME's bar and tray until it is known whose stone moves.
    int from = askpoint(MEBAR, METRAY);
    pointname(answer, sizeof answer, from);
    if (from == MEBAR) {
        from = whosepoint("bar", MEBAR, YOUBAR);
        std::strcpy(answer, "BAR");
    }
    if (from == METRAY) {
        from = whosepoint("home", METRAY, YOUTRAY);
        std::strcpy(answer, "HOME");
    }
    // This also catches a BAR or HOME answer for which whosepoint found no stones on either side.
    // It must come before from is used as an index into board.
    if (from == NOMOVE) {
        slat::printat(PROMPTCOL, MESSAGEROW, "Hit ESC to quit.");
        return 0;
    }
    int owner = board[from].owner;
    int count = board[from].stones;
    if (count == 0) {
        slat::printat(PROMPTCOL, MESSAGEROW, "What's the point?");
        return 0;
    }
    // After an answer of 6 the line reads "Move a Stone From? 6 To? ".
    appendprompt(answer);
    appendprompt(" To? ");
    slat::printat(PROMPTCOL, QUESTIONROW, "%s", promptbuf);

    int to = askpoint(MEBAR, METRAY);
    pointname(answer, sizeof answer, to);
    // BAR and HOME always mean the stone's own side's bar and tray.
    if (to == MEBAR) {
        if (owner == YOU) to = YOUBAR;
        std::strcpy(answer, "BAR");
    }
    if (to == METRAY) {
        if (owner == YOU) to = YOUTRAY;
        std::strcpy(answer, "HOME");
    }
    if (to == NOMOVE) {
        slat::printat(PROMPTCOL, MESSAGEROW, "Hit ESC to quit.");
        return 0;
    }
    // The comparison has to follow the change to the owner's side: a YOU stone taken from YOUBAR
    // and answered BAR matches only once to is YOUBAR.
    if (to == from) {
        slat::printat(PROMPTCOL, MESSAGEROW, "Quite easily done!");
        return 0;
    }
    appendprompt(answer);
    // Owner 0 marks an empty point, which takes a stone of either side.
    if (board[to].owner != 0 && board[to].owner != owner) {
        slat::printat(PROMPTCOL, MESSAGEROW, "Evict the other stone");
        if (board[to].stones > 1) slat::writetext("s");
        slat::writetext(" first!");
        return 0;
    }
    slat::printat(PROMPTCOL, QUESTIONROW, "%s", promptbuf);
    // count is at least 1 here, so the new count cannot fall below 0.
    model::setpoint(from, count - 1, owner);
    model::setpoint(to, board[to].stones + 1, owner);
    slat::printat(PROMPTCOL, MESSAGEROW, "%s", "");
    return 1;
}

int whosepoint(const char* name, int first, int second) {
    if (board[first].stones > 0 && board[second].stones > 0) {
        slat::printat(PROMPTCOL, MESSAGEROW, "Whose ");
        slat::writef("%s?  1 = %s  2 = %s ", name, myglyph, yourglyph);
        const slat::clickhandler digits =
            slat::choices(MESSAGEROW, PROMPTCOL, {{"1", '1'}, {"2", '2'}});
        int k;
        do {
            // askkey takes its handler by value, so digits can be passed again after a key that is
            // neither 1 nor 2.
            k = askkey(digits);
        } while (k != '1' && k != '2');
        slat::printat(PROMPTCOL, MESSAGEROW, "From ");
        slat::writef("%s's %s", k == '1' ? myglyph : yourglyph, name);
        return k == '1' ? first : second;
    }
    if (board[first].stones > 0) return first;
    if (board[second].stones > 0) return second;
    return NOMOVE;
}

}  // namespace game
