// The end of a game: the announcement, the score and the way back to the menu.
#pragma once

namespace game {

// Scores and announces winner's win (far: furthest of the loser, 0 for a refused double),
// waits for Esc, mirrors the board and leaves play for the menu to set up a new game.
[[noreturn]] void endgame(int winner, int far);

}  // namespace game
