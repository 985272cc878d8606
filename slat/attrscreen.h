// The screen on which the player redefines Normal, Bold, Emphasis and Attention!.
#pragma once

namespace slat {

extern int attrdup;  // two of the four were equal when the screen opened

// Runs the attribute setup box over the current screen until Esc: arrows choose an entry and
// its colours, F1 bright, F2 blink, F9 background (reverse on a monochrome screen), F10 help.
// The screen comes back with every cell of an edited entry recoloured; Ctrl-C undoes the visit.
void attrscreen();
// Waits about 30 ms, testing the keyboard all the while; returns at once when a key is ready
// (the key stays to be read).
void keypause();

}  // namespace slat
