// The record of a session's play, event by event, so that a game can be told again (or written
// out) from its start.
#pragma once

#include <vector>

namespace model {

enum class eventkind {
    NEWGAME,   // a game set up from the starting position
    ARRANGED,  // the position was arranged by hand: the game cannot be told from its start
    ROLL,      // side rolled a (die1) and b (die2) for its turn
    MOVE,      // side moved one stone from a to b
    TAKEBACK,  // side took its turn back: the moves since its roll are undone
    DOUBLE,    // side offered the cube at a
    TAKE,      // side took it
    DROP,      // side refused it
    RESIGN,    // side gave the game up at its roll
    WIN,       // side won a points, a win of kind b (single, gammon, backgammon)
};

struct event {
    eventkind kind;
    int side = 0;
    int a = 0, b = 0;
    bool operator==(const event&) const = default;
};

using record = std::vector<event>;

}  // namespace model
