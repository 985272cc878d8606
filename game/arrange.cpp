// Arrange mode: the player sets up any position by moving stones by hand.
#include "game/arrange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/render.h"
#include "game/board.h"
#include "game/dice.h"
#include "game/entry.h"
#include "game/rules.h"
#include "slat/slat.h"

namespace game {

namespace {
void appendprompt(const char* text) {
    std::size_t used = std::strlen(promptbuf);
    std::strncat(promptbuf, text, PROMPTBYTES - 1 - used);
}

void pointname(char* out, std::size_t size, int p) {
    std::snprintf(out, size, "%d", std::abs(25 - p));
}
}  // namespace

void arrange() {
    try {
        tomove = -1;
        if (!expert) slat::printat(5, 22, "Type BAR or HOME, or the Number of a Point.");
        for (;;) {
            display::mypips();
            display::yourpips();
            arrangestep();
        }
    } catch (const LeaveGame&) {
    }
    display::redrawboard();
}

void arrangestep() {
    do {
        setprompt("Move a Stone From? ");
        slat::printat(5, 23, "%s", promptbuf);
    } while (!arrangemove());
}

int arrangemove() {
    char answer[16];
    int from = askpoint(25, 27);
    pointname(answer, sizeof answer, from);
    if (from == 25) {
        from = whosepoint("bar", 25, 0);
        std::strcpy(answer, "BAR");
    }
    if (from == 27) {
        from = whosepoint("home", 27, 26);
        std::strcpy(answer, "HOME");
    }
    if (from == NOMOVE) {
        slat::printat(5, 22, "Hit ESC to quit.");
        return 0;
    }
    int owner = board[from].owner;
    int count = board[from].stones;
    if (count == 0) {
        slat::printat(5, 22, "What's the point?");
        return 0;
    }
    appendprompt(answer);
    appendprompt(" To? ");
    slat::printat(5, 23, "%s", promptbuf);

    int to = askpoint(25, 27);
    pointname(answer, sizeof answer, to);
    // BAR and HOME always mean the stone's own side's bar and tray.
    if (to == 25) {
        if (owner == YOU) to = 0;
        std::strcpy(answer, "BAR");
    }
    if (to == 27) {
        if (owner == YOU) to = 26;
        std::strcpy(answer, "HOME");
    }
    if (to == NOMOVE) {
        slat::printat(5, 22, "Hit ESC to quit.");
        return 0;
    }
    if (to == from) {
        slat::printat(5, 22, "Quite easily done!");
        return 0;
    }
    appendprompt(answer);
    if (board[to].owner != 0 && board[to].owner != owner) {
        slat::printat(5, 22, "Evict the other stone");
        if (board[to].stones > 1) slat::writetext("s");
        slat::writetext(" first!");
        return 0;
    }
    slat::printat(5, 23, "%s", promptbuf);
    setpoint(from, count - 1, owner);
    setpoint(to, board[to].stones + 1, owner);
    slat::printat(5, 22, "%s", "");
    return 1;
}

int whosepoint(const char* name, int first, int second) {
    if (board[first].stones > 0 && board[second].stones > 0) {
        slat::printat(5, 22, "Whose ");
        slat::writef("%s?  1 = %s  2 = %s ", name, myglyph, yourglyph);
        int k;
        do {
            k = slat::getkey(rand55);
        } while (k != '1' && k != '2');
        slat::printat(5, 22, "From ");
        slat::writef("%s's %s", k == '1' ? myglyph : yourglyph, name);
        return k == '1' ? first : second;
    }
    if (board[first].stones > 0) return first;
    if (board[second].stones > 0) return second;
    return NOMOVE;
}

}  // namespace game
