// The command menu under the board, which runs the games until the player quits.
#pragma once

namespace game {

// The program's start: the layers wired, default settings, the title, the glyphs, the empty
// frame with the banner and the points' screen places.
void initprogram();
// initprogram, then one game set up per pass and one command key per inner pass until Quit.
void commandmenu();

}  // namespace game
