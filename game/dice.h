// The random generator, the dice, the roll prompt and the way out of a game.
#pragma once

namespace game {

extern unsigned short randtable[55];
extern int randi, randj;

// Thrown by leavegame; caught by playgame and arrange, the return point of play.
struct LeaveGame {};

// One step of the additive generator; returns the new table entry, 0 to 65535.  It is also
// the idle hook of every key wait of play, so the dice follow the player's timing.
int rand55();
// A die from the generator, 1 to 6.
int rolldie();
// The dice of a roll: drawn, or typed by the player when yourdice is on; then sorted.
void rolldice();
// Puts the smaller die in die1, except for the opening toss (tomove 0).
void sortdice();
// Peek: rolls now and shows the dice on the message row (not with the player's own dice).
void peekdice();
// Column of side's dice display on row 11, by orientation.
int dicecolumn(int side);
// Rolls and shows side's roll at its dice place (both dice once a game is under way).
void showroll(int side);
// The roll prompt when the player is to move (Peek, Double, Quit, any key rolls), then showroll.
void rollprompt(int side);
// ESC at a prompt of play: tomove -1, "Ok." and leavegame.
[[noreturn]] void abandongame();
// Back to the return point of play.
[[noreturn]] void leavegame();
// The generator's table and indices back to their start values.
void resetdice();

}  // namespace game
