// The doubling cube: who may double, the answers, and the computer's judgement of a position.
#include "game/cube.h"

#include "display/render.h"
#include "game/board.h"
#include "game/dice.h"
#include "game/endgame.h"
#include "game/rules.h"
#include "slat/slat.h"

namespace game {

namespace {
constexpr int CUBELIMIT = 256;   // the computer stops offering here
}  // namespace

void offerdouble() {
    if (cubeowner == YOU || cubevalue >= CUBELIMIT) return;
    display::showbar();
    if (slat::tone) jingle();
    slat::printat(5, 22, "^\xED" "I double.  Will you accept the cube ");
    slat::writef("at %d points? ^", 2 * cubevalue);
    for (;;) {
        int k = slat::upcase(slat::getkey(rand55));
        if (k == 'Y') break;
        // The stake stays undoubled: refusing loses what the cube showed before the offer.
        if (k == 'N' || k == slat::KEYESC) endgame(ME, 0);
    }
    display::clearmycube();
    cubevalue *= 2;
    display::showyourcube(cubevalue);
    slat::cursoroff();
}

void humandouble() {
    if (cubeowner == ME) {
        if (slat::tone) jingle();
        slat::printat(5, 22, "It's MY cube, dummy!");
        return;
    }
    acceptdouble();
}

void acceptdouble() {
    if (cubeverdict()) {
        slat::printat(5, 22, "I accept the cube.");
        display::clearyourcube();
        cubevalue *= 2;
        display::showmycube(cubevalue);
        return;
    }
    endgame(YOU, 0);
}

int cubeverdict() {
    if (!nocontact()) return contactverdict();
    int d2 = furthest(YOU);
    int d1 = furthest(ME);
    int e = 15 - board[27].stones;
    int l = 15 - board[26].stones;
    if (d2 < 4 && l < 3) return 0;
    if (d1 > 6 || d2 > 6) {
        e = 2 * (display::mypips() / 8) + 1;
        l = 2 * (display::yourpips() / 8) + 1;
    }
    int g = board[6].stones;
    e += g;
    l += g - 2;
    if (e % 2 != 0) ++e;
    if (l % 2 != 0) ++l;
    if (e > 4 && d1 > 3 && board[24].stones == 0) ++e;
    if (l > 4 && d2 > 3 && board[1].stones == 0) ++l;
    return l >= e ? 1 : 0;
}

int contactverdict() {
    int mine = display::mypips();
    int yours = display::yourpips();
    if (furthest(YOU) >= 12 || furthest(ME) <= 18) return mine < yours + 24 ? 1 : 0;
    return mine < yours + 4 ? 1 : 0;
}

}  // namespace game
