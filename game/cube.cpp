// The doubling cube: who may double, the offers and the answers.
#include "game/cube.h"

#include "display/prompt.h"
#include "display/render.h"
#include "game/dice.h"
#include "game/endgame.h"
#include "model/board.h"
#include "model/cube.h"
#include "opponent/persona.h"
#include "slat/slat.h"

namespace game {

using display::MESSAGEROW;
using display::PROMPTCOL;
using display::QUESTIONROW;
using model::cubeowner;
using model::cubevalue;
using model::ME;
using model::YOU;

void offerdouble() {
    if (cubeowner == YOU || cubevalue >= CUBELIMIT) return;
    display::showbar();
    if (slat::tone) opponent::jingle();
    // Alone on the prompt rows: a Y typed for a question still standing under it (the
    // player's "All ok?") would accept the cube unseen.
    slat::printat(PROMPTCOL, QUESTIONROW, "%s", "");
    slat::printat(PROMPTCOL, MESSAGEROW, "^\xED" "I double.  Will you accept the cube ");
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
        if (slat::tone) opponent::jingle();
        slat::printat(PROMPTCOL, MESSAGEROW, "It's MY cube, dummy!");
        return;
    }
    acceptdouble();
}

void acceptdouble() {
    if (model::cubeverdict()) {
        slat::printat(PROMPTCOL, MESSAGEROW, "I accept the cube.");
        display::clearyourcube();
        cubevalue *= 2;
        display::showmycube(cubevalue);
        return;
    }
    endgame(YOU, 0);
}

}  // namespace game
