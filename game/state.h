// The settings and the state of the menu and of play that the game's own parts share.  The
// position, the dice and the side to move are the board model's; the chosen persona and the
// computer's turn the opponent's; the pip-count setting and the prompt line the display's.
#pragma once

namespace game {

// Settings, toggled by the command menu; `tone` is the console library's slat::tone.
extern int expert;
extern int yourdice;    // 1: the player types the dice of a physical roll
extern int secondmenu;
extern int arranging;
extern int gameon;

// Wires the layers for play: the display draws the model, the opponent's jingle sounds on a
// hit, and the last stone borne off ends the game through endgame.
void attach();

// Every global of the game and of the layers below it (board, rules, dice, turn, opponent,
// display) back to its state at program start, wired as attach leaves it, for tests.
void resetgame();

}  // namespace game
