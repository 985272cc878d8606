// The human's move entry: points typed as numbers, BAR and HOME; HELP asks for advice.
#pragma once

#include "game/state.h"

namespace game {

extern const char* const helpchars;

int askpoint(int barvalue, int homevalue);
int askmove();
void humanmove();
void showleft();
void helphint();
void setprompt(const char* text);
int containsany(const char* text, const char* set);

}  // namespace game
