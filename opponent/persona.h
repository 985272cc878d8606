// The three companions the player can choose from, each one record.
#pragma once

#include "opponent/opponent.h"

namespace opponent {

// Each persona's tune, which the game plays on its events.
enum class tune { RISE, FALL, DRONE };

struct personarecord {
    const char* name;         // as the greeting calls it: "DRAVELIN"
    const char* fullname;     // as the story introduces it: the name with its epithet
    const char* keys;         // the upper-case letters that choose it after the story
    const char* greeting;     // shown under the board once it is chosen
    const char* opener;       // starts the move line again after a retried roll
    const char* exclamation;  // when a roll has to be retried
    tune jingle;
    const openingroll* ownreplies;  // its replies to the opening rolls where they are not
    int ownreplycount;              // the standard ones
    int (*rulelist)(thinker& t);    // the rules it plays in contact after the common head
};

extern const personarecord personas[];
extern const int personacount;

constexpr int NOPERSONA = -1;   // no persona chosen yet

// The persona whose keys hold key (either case), or NOPERSONA.
int personaforkey(int key);

}  // namespace opponent
