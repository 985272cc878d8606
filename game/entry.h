// The human's move entry: points typed (or clicked) as numbers, BAR and HOME; HELP asks for
// advice.
#pragma once

#include <optional>

#include "game/session.h"
#include "model/rules.h"

namespace game {

extern const char* const helpchars;

// A whole step as players write it: from and to as askpoint answers them.
struct wholestep {
    int from, to;
};
// The step that an answer (upper case) writes, FROM, a separator and TO, or nothing: FROM a
// point number 1 to 24, or BAR, B or 25 for the bar (barvalue); TO a point number 1 to 24, or
// OFF, HOME, H or 0 for bearing off (homevalue); the separator a slash or a dash (blanks
// around it allowed) or blanks alone; a hit mark "*" may end it.  "13/8", "13-8", "13 8",
// "bar/22", "6/off", "13/8*".
std::optional<wholestep> parsestep(const char* answer, int barvalue, int homevalue);

// What askpoint answers, in Arrange only, for the word ID: a position ID is to be typed.
constexpr int IDANSWER = -2;

// Reads one answer of up to five characters into point: barvalue for BAR (any B), homevalue
// for HOME (any H), the point index of a typed number 1 to 24, else NOMOVE.  A help character
// (outside Arrange) shows advice from table instead and answers NOMOVE, or barvalue when the
// player has a stone on the bar.  LEFT when the player pressed Esc.  With `step` given, the
// answer may be a whole step of up to seven characters instead, which fills *step and
// answers its source.
flow askpoint(session& s, const model::movetable& table, int barvalue, int homevalue, int& point,
              std::optional<wholestep>* step = nullptr);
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
