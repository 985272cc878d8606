// The sequence of turns: who starts, then the computer and the human by turns.
#pragma once

namespace game {

extern int savedmoves;   // movesleft at the start of the human's turn, put back on take-back

// The Play command: startplay and turnloop until play is left through leavegame.
void playgame();
// Decides the side to move and its dice: asks whose turn it is (own dice, or a game resumed
// or arranged), or tosses, doubling the starting cube on each tie up to 8.
void startplay();
// Turn after turn for ever, the computer considering a double before each of its rolls.
[[noreturn]] void turnloop();
// The turn of tomove with die1 and die2: blocked, the computer's, or the human's with its
// "All ok?" and take-back.
void playturn();

}  // namespace game
