// Arrange mode: any position set up by hand, one stone at a time.
#pragma once

namespace game {

// Arrange mode: stones moved by hand, one at a time, until Esc; the board then redrawn and the
// next Play asks whose turn it is.
void arrange();
// One move of a stone asked until one is made.
void arrangestep();
// One move asked and made; 0 with a message when it cannot be made.
int arrangemove();
// The bar or tray (first, ME's, or second, YOU's) a BAR or HOME answer means: the one with
// stones, asking whose when both have some; NOMOVE when neither has.
int whosepoint(const char* name, int first, int second);

}  // namespace game
