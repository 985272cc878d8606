// The computer's judgement of a position for the doubling cube.
#pragma once

#include "model/position.h"

namespace model {

// 1 when the position is good enough for ME to accept a double (or, in a race, to offer one),
// else 0: contactverdict while the sides are in contact, else a count of what each side still
// needs, stones left when both are home and about two units per 8 pips when not.
int cubeverdict(const position& pos);
// The judgement in contact: 1 when ME trails by less than 24 pips (ME's pips below YOU's + 24),
// or, with ME's rearmost stone over 18 pips from home and YOU's within 11, by less than 4.
int contactverdict(const position& pos);
// True when cubeverdict counts the pips of both sides for pos (a player who has the counts
// shown sees them brought up to date whenever they are counted).
bool verdictcountspips(const position& pos);

}  // namespace model
