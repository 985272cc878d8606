// The end of a game: single, gammon or backgammon, the points, and the way back to the menu.
#include "game/endgame.h"

#include "display/board.h"
#include "display/prompt.h"
#include "display/render.h"
#include "game/dice.h"
#include "game/state.h"
#include "model/board.h"
#include "model/score.h"
#include "opponent/persona.h"
#include "slat/slat.h"

namespace game {

using display::MESSAGEROW;
using display::PROMPTCOL;
using display::QUESTIONROW;

// The kind of win is worked out before anything is printed, because both the wording and scorewin
// need it; showscore must follow scorewin to show the new points.
void endgame(int winner, int far) {
    if (slat::tone) opponent::jingle();
    int kind = model::winkind(winner, far);
    slat::printat(PROMPTCOL, MESSAGEROW, "%s", "");
    slat::writetext(winner == model::ME ? "I" : "You");
    slat::writetext(" win");
    slat::writetext(kind == model::SINGLE   ? "!"
                    : kind == model::GAMMON ? " a Gammon!"
                                            : " a Backgammon!");
    model::scorewin(winner, kind);
    display::showscore();
    slat::printat(PROMPTCOL, QUESTIONROW, "Hit ESC to resume play");
    while (slat::getkey(rand55) != slat::KEYESC) {
    }
    // All of this has to be done before leavegame, which throws. With gameon 0 the inner loop of
    // commandmenu ends and a new game is set up.
    model::tomove = 0;
    display::reverseboard();
    gameon = 0;
    leavegame();
}

}  // namespace game
