// The doubling cube's state and the computer's judgement of a position for it.
#pragma once

namespace model {

extern int cubevalue;   // the stake, a power of two
extern int cubeowner;   // 0 in the middle, ME or YOU
extern int startcube;   // the value a game starts with: 1, or 2, 4, 8 after tied tosses

// 1 when the position is good enough for ME to accept a double (or, in a race, to offer one),
// else 0: contactverdict while the sides are in contact, else a count of what each side still
// needs, stones left when both are home and about two units per 8 pips when not.
int cubeverdict();
// The judgement in contact: 1 when ME trails by less than 24 pips (ME's pips below YOU's + 24),
// or, with ME's rearmost stone over 18 pips from home and YOU's within 11, by less than 4.
int contactverdict();

}  // namespace model
