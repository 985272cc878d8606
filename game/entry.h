// The human's move entry: points typed as numbers, BAR and HOME; HELP asks for advice.
#pragma once

namespace game {

extern const char* const helpchars;

// Reads one answer of up to five characters (Esc abandons the game): barvalue for BAR (any
// B), homevalue for HOME (any H), the point index of a typed number 1 to 24, else NOMOVE.  A
// help character (outside Arrange) shows advice instead and answers NOMOVE, or barvalue when
// the player has a stone on the bar.
int askpoint(int barvalue, int homevalue);
// One move asked and, when movetable offers it, played with its chirps; 1 when played.
int askmove();
// One single move of the player, asked until a legal one is given; none when blocked.
void humanmove();
// The dice left to play, on the message row.
void showleft();
// The reminder of the useful words, for a second (not in expert mode).
void helphint();
// 1 when text holds any character of set, else 0.
int containsany(const char* text, const char* set);

}  // namespace game
