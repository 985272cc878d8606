// What the mouse means at the game's questions: the keys a player would have typed there, so
// that a click keeps every rule, message and timing of the keys it stands for.
#pragma once

#include <string>

#include "slat/slat.h"

namespace game {

// The key a click stands for where any key will do (the roll prompt, "Hit any key"): one
// that means nothing else there.
constexpr char ANYKEY[] = " ";

// At "Move from?" and "To?", in play and in Arrange: a left-button press on a point's column
// enters the point's number, on a bar BAR, on a tray or the HOME label HOME, and ends the
// answer as Enter does.  What was typed before is erased first: the click is the answer.
std::string pointclick(const slat::mouseevent& m);
// The menu shown on row between fromcol and tocol (exclusive), entries parted by commas: a
// left-button press on an entry is the entry's initial, which is the command's letter.
slat::clickhandler menuclicks(int row, int fromcol, int tocol);
// getkey with rand55 as the idle hook, and clicks meaning what h says while it waits.
int askkey(slat::clickhandler h);

}  // namespace game
