// The three companions the player can choose from, each one record.
#pragma once

#include "opponent/opponent.h"

namespace opponent {

struct personarecord {
    const char* name;         // as the greeting calls it: "DRAVELIN"
    const char* fullname;     // as the story introduces it: the name with its epithet
    const char* keys;         // the upper-case letters that choose it after the story
    const char* greeting;     // shown under the board once it is chosen
    const char* opener;       // starts the move line again after a retried roll
    const char* exclamation;  // when a roll has to be retried
    void (*jingle)();         // its tune, from the console library's tables
    const openingroll* openings;  // 21 replies, in openingindex order
    int (*rulelist)();        // the rules it plays in contact after the common head
};

extern const personarecord personas[];
extern const int personacount;

constexpr int NOPERSONA = -1;
extern int persona;   // the index in personas of the one chosen, or NOPERSONA before a choice

// The chosen persona's record; the first one's while persona names none.
const personarecord& current();
// The persona whose keys hold key (either case), or NOPERSONA.
int personaforkey(int key);
// The chosen persona's jingle; while persona names none, the rising jingle.
void jingle();

}  // namespace opponent
