// The title screen, the story of the three opponents and the choice between them.
#pragma once

namespace game {

extern const char* const productline;
extern const char* const logo[10];
extern const char* const creditline;
extern const char* const story[22];

void titlescreen();
void introduction();
const char* chooseopponent();

}  // namespace game
