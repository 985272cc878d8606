// How the game asks: a question on a prompt row, the keys that answer it, and what a click
// means while it waits, as the keys a player would have typed there or (for a point) the
// point itself, so that a click keeps every rule, message and timing of the keys.
#pragma once

#include <initializer_list>
#include <optional>

#include "game/session.h"
#include "slat/slat.h"

namespace game {

// The key a click stands for where any key will do (the roll prompt, "Hit any key"): one
// that means nothing else there.
constexpr char ANYKEY[] = " ";

// getkey with the session's generator as the idle hook, and clicks meaning what h says while
// it waits.
int askkey(session& s, slat::clickhandler h);
// Keys read, upper-cased, until one of `accept` comes (a string of key codes), a click on one
// of the choices that row shows from the prompt column on standing for its key; returns the
// key.  The question is the caller's, already shown.
int answer(session& s, int row, std::initializer_list<slat::choice> choices, const char* accept);
// The question text shown on row from the prompt column (printat), then its answer.
int ask(session& s, int row, const char* text, std::initializer_list<slat::choice> choices,
        const char* accept);

// At "Move from?" and "To?", in play and in Arrange: a left-button press on a point's column
// picks the point (its number shown as the answer), on a bar BAR, on a tray or the HOME label
// HOME.  The picked value is the point, or for BAR and HOME the values the question gives.
slat::pickhandler pointpicks(const display::looks& l, int barvalue, int homevalue);
// The menu shown on row between fromcol and tocol (exclusive), entries parted by commas: a
// left-button press on an entry is the entry's initial, which is the command's letter.
slat::clickhandler menuclicks(int row, int fromcol, int tocol);

}  // namespace game
