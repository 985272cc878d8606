// The doubling cube's dialogs: the computer's offer and its answer to the player's.
#pragma once

namespace game {

constexpr int CUBELIMIT = 256;   // the computer offers only below this value

// The computer offers to double, unless the player holds the cube or it has reached CUBELIMIT;
// returns once the player accepts (the cube then in the player's corner), and ends the game
// at the old value on N or Esc.
void offerdouble();
// The player's Double: told off when the computer holds the cube, else acceptdouble.
void humandouble();
// The computer accepts by cubeverdict (the cube doubled into its corner) or refuses, which
// ends the game as the player's single win at the old value.
void acceptdouble();

}  // namespace game
