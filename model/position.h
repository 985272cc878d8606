// A position of the game as a plain value: the stones of both sides on the 28 places, the side
// to move and the dice.  It knows nothing of the screen; copy it, change it, compare it.
#pragma once

namespace model {

constexpr int ME = 1;   // the computer
constexpr int YOU = 2;  // the human player

// The places that are not on the playing track.
constexpr int YOUBAR = 0;    // YOU's stones that were hit; YOU enters on 1 to 6
constexpr int MEBAR = 25;    // ME's; ME enters on 24 to 19
constexpr int YOUTRAY = 26;  // YOU's stones borne off
constexpr int METRAY = 27;   // ME's
constexpr int POINTS = 28;

// ME moves from 24 towards 1 and bears off into METRAY; YOU from 1 towards 24 into YOUTRAY.
// The player sees point index i numbered 25 - i.
struct point {
    short stones = 0;
    short owner = 0;  // ME, YOU, or 0 exactly when stones is 0
    bool operator==(const point&) const = default;
};

struct position {
    point board[POINTS] = {};
    int tomove = 0;         // ME or YOU; 0 before the first turn; -1 after ESC or Arrange
    int die1 = 0, die2 = 0; // die1 <= die2 after every roll of a game under way
    bool operator==(const position&) const = default;
};

}  // namespace model
