// Single, gammon or backgammon, and the score.
#include "model/score.h"

#include "model/board.h"
#include "model/matchplay.h"

namespace model {

int winkind(const position& pos, int winner, int far) {
    int kind = pos.board[homepoint(otherside(winner))].stones >= 1 ? SINGLE : GAMMON;
    if (far == 0)
        kind = SINGLE;
    else if (far > 18)
        kind = BACKGAMMON;
    return kind;
}

int scorewin(match& m, int winner, int kind) {
    const int points = m.cubevalue * kind;
    addpoints(m, winner == ME ? ME : YOU, points);
    return points;
}

}  // namespace model
