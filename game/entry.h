// The human's move entry: points typed (or clicked) as numbers, BAR and HOME; HELP asks for
// advice.
#pragma once

#include "game/session.h"
#include "model/rules.h"

namespace game {

extern const char* const helpchars;

// Reads one answer of up to five characters into point: barvalue for BAR (any B), homevalue
// for HOME (any H), the point index of a typed number 1 to 24, else NOMOVE.  A help character
// (outside Arrange) shows advice from table instead and answers NOMOVE, or barvalue when the
// player has a stone on the bar.  LEFT when the player pressed Esc.
flow askpoint(session& s, const model::movetable& table, int barvalue, int homevalue, int& point);
// One move asked and, when table offers it, played with its chirps; played 1 when it was.
// OVER when the move won the game, LEFT on Esc.
flow askmove(session& s, const model::movetable& table, int& played);
// One single move of the player, asked until a legal one is given; none when blocked.
flow humanmove(session& s, const model::movetable& table);
// The dice left to play, on the message row.
void showleft(const session& s);
// The reminder of the useful words, for a second (not in expert mode).
void helphint(const session& s);
// 1 when text holds any character of set, else 0.
int containsany(const char* text, const char* set);

}  // namespace game
