// A match as a plain value: the position, the doubling cube and the score.
#pragma once

#include "model/position.h"

namespace model {

struct match {
    position pos;
    int cubevalue = 1;   // the stake, a power of two
    int cubeowner = 0;   // 0 in the middle, ME or YOU
    int startcube = 1;   // the value a game starts with: 1, or 2, 4, 8 after tied tosses
    int myscore = 0, yourscore = 0;   // points won since the session began
    // Match play: 0 is money play, a running score without end; otherwise the points a side
    // needs to win the match, and where the match stands towards its Crawford game.
    int length = 0;
    bool crawford = false;       // this game is the Crawford game: nobody may double
    bool postcrawford = false;   // the Crawford game has been played
    bool operator==(const match&) const = default;
};

}  // namespace model
