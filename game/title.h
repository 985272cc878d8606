// The title screen, the story of the three opponents and the choice between them.
#pragma once

#include "game/session.h"

namespace game {

extern const char* const productline;
extern const char* const logo[10];
extern const char* const creditline;
// Under the board before an opponent is chosen.
extern const char* const banner;

// One line of the story; a line that introduces a persona starts with its full name in Bold.
struct storyline {
    int persona;        // the persona it introduces, or opponent::NOPERSONA
    const char* text;   // the rest of the line, ending with "\n"
};
extern const storyline story[22];

// The chosen persona's greeting, or the banner while none is chosen.
const char* greeting(const session& s);
// The title rising in its window, shown for three seconds.
void titlescreen();
// The story of the companions; after a key, the question who will play.
void introduction(session& s);
// The introduction and the choice, which becomes the session's persona; returns its greeting,
// shown under the freshly drawn frame.
const char* chooseopponent(session& s);

}  // namespace game
