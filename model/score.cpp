// Single, gammon or backgammon, and the running score.
#include "model/score.h"

#include "model/board.h"
#include "model/cube.h"

namespace model {

int myscore = 0, yourscore = 0;

int winkind(int winner, int far) {
    int kind = board[homepoint(otherside(winner))].stones >= 1 ? SINGLE : GAMMON;
    // A far over 18 means a stone on the bar or still on the winner's home points, and it outranks
    // a stone already borne off.
    if (far == 0)
        kind = SINGLE;
    else if (far > 18)
        kind = BACKGAMMON;
    return kind;
}

int scorewin(int winner, int kind) {
    // A gammon with the cube at 4 scores 8.
    int points = cubevalue * kind;
    if (winner == ME)
        myscore += points;
    else
        yourscore += points;
    return points;
}

}  // namespace model
