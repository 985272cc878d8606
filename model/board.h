// The board model: 28 points, the two sides, the side to move and its dice, the pip counts.
// It knows nothing of the screen: whoever shows the board registers the hooks below.
#pragma once

namespace model {

constexpr int ME = 1;   // the computer
constexpr int YOU = 2;  // the human player

// The points that are not on the playing track.
constexpr int YOUBAR = 0;    // YOU's stones that were hit; YOU enters on 1 to 6
constexpr int MEBAR = 25;    // ME's; ME enters on 24 to 19
constexpr int YOUTRAY = 26;  // YOU's stones borne off
constexpr int METRAY = 27;   // ME's
constexpr int POINTS = 28;

struct point {
    short stones;
    short owner;     // ME, YOU, or 0 exactly when stones is 0
    short col;       // the screen place of the stack: its left column,
    short row;       // and the row of its first stone, the one nearest the board's edge
    short labelcol;  // the point's number (points 1 to 24 only)
    short labelrow;
};

extern point board[POINTS];
extern int tomove;      // ME or YOU; 0 before the first turn; -1 after ESC or Arrange
extern int die1, die2;  // the dice; die1 <= die2 after every roll of a game under way

// MEBAR for ME, YOUBAR for any other value.
int barpoint(int side);
// YOUTRAY for YOU, METRAY for any other value.
int homepoint(int side);
// YOU for ME, ME for any other value.
int otherside(int side);
// True for YOUBAR and MEBAR.
bool isbar(int p);
// True for YOUTRAY and METRAY.
bool ishome(int p);
// True when point 1 stands left of the middle (column below 40): the board is mirrored.
bool reversed();
int larger(int a, int b);    // the larger of two numbers (either when equal)
int smaller(int a, int b);   // the smaller

// Stores count stones of side on point p (a count below 1 stores 0 stones and owner 0,
// whatever side says), then calls the point hook with p.
void setpoint(int p, int count, int side);
// The hook setpoint calls after each store, to show the point; nullptr for none.
void setpointhook(void (*changed)(int p));

// Empties all 28 points and gives them the screen places of the normal orientation.
void setcoordinates();
// One half of the mirror: exchanges the columns of points first + k and first + 11 - k for k
// 0 to 5 (first 1 or 13) and sets their number's column to the new one.  Stones stay.
void mirrorrow(int first);

// ME's pip count: point number times stones over points 1 to 25 that ME owns (the bar counts
// 25 a stone, the tray nothing); then calls the pips hook with ME and the count.
int mypips();
// YOU's: (25 - point) times stones over points 0 to 24 that YOU owns; then the hook with YOU.
int yourpips();
// The hook the pip counts call each time they are computed, to show them; nullptr for none.
void setpipshook(void (*counted)(int side, int pips));

// Everything of the model back to its start: empty board without coordinates, no side to
// move, dice, move table, cube and scores at their start values, no hooks.
void resetmodel();

}  // namespace model
