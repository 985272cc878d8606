// The screen on which the player redefines Normal, Bold, Emphasis and Attention!.
#pragma once

namespace slat {

extern int attrdup;  // two of the four were equal when the screen opened

void attrscreen();
void keypause();

}  // namespace slat
