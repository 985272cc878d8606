// Single, gammon or backgammon, and the score.
#include "model/score.h"

#include "model/board.h"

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
    int points = m.cubevalue * kind;
    if (winner == ME)
        m.myscore += points;
    else
        m.yourscore += points;
    return points;
}

}  // namespace model
