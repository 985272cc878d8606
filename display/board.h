// The commands that change the board as a whole and show it: empty, set up, mirror, restyle;
// and the wiring of the board model to the screen.
#pragma once

namespace display {

// No side to move, the cube in the middle, every point empty, and the whole board redrawn.
void clearboard();
// A new game's board: startcube 1, dice areas blank, clearboard, then the stones laid out from
// the trays in a fixed order of setpoint calls, each step seen as stones leaving a tray.
void setupgame();
// Cycles the four looks of the stones: the pair exchanged, then the second pair, exchanged,
// and the first pair again.  The position is not touched; the caller redraws.
void swapglyphs();
// The first pair of glyphs, unswapped.
void resetglyphs();
// Mirrors the board left to right: trays wiped where they stood, point columns exchanged, the
// HOME label wiped, trays moved to the other edge, their stones and the bars' kept.  The
// caller redraws the board.
void reverseboard();

// Makes the board model draw through this layer: setpoint draws the point, a pip count shows.
void attach();
// The board model and this layer back to their start, attached again (for tests).
void resetdisplay();

}  // namespace display
