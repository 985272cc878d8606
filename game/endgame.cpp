// The end of a game: single, gammon or backgammon, the points, and the way back to the menu.
#include "game/endgame.h"

#include "game/board.h"
#include "game/cube.h"
#include "game/dice.h"
#include "slat/slat.h"

namespace game {

void endgame(int winner, int far) {
    if (slat::tone) jingle();
    int loser = otherside(winner);
    int kind = board[homepoint(loser)].stones >= 1 ? 1 : 2;
    if (far == 0)
        kind = 1;
    else if (far > 18)
        kind = 3;
    slat::printat(5, 22, "%s", "");
    slat::writetext(winner == ME ? "I" : "You");
    slat::writetext(" win");
    slat::writetext(kind == 1 ? "!" : kind == 2 ? " a Gammon!" : " a Backgammon!");
    int points = cubevalue * kind;
    if (winner == ME)
        myscore += points;
    else
        yourscore += points;
    showscore();
    slat::printat(5, 23, "Hit ESC to resume play");
    while (slat::getkey(rand55) != slat::KEYESC) {
    }
    tomove = 0;
    reverseboard();
    gameon = 0;
    leavegame();
}

void showscore() {
    slat::cursorto(39, 0);
    slat::cleareol();
    slat::cursorto(53, 0);
    slat::writef("SCORE:  You %d, Me %d", yourscore, myscore);
}

}  // namespace game
