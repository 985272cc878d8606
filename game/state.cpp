// The one home of the game's own global state, so that a test can put all of it back.
#include "game/state.h"

#include "game/dice.h"
#include "game/endgame.h"
#include "game/turn.h"
#include "model/rules.h"
#include "opponent/opponent.h"

namespace game {

int expert = 0;
int yourdice = 0;
int secondmenu = 0;
int arranging = 0;
int gameon = 0;

void attach() {
    opponent::attach();
    model::setwinhook(endgame);
}

void resetgame() {
    opponent::resetopponent();
    expert = 0;
    yourdice = 0;
    secondmenu = 0;
    arranging = 0;
    gameon = 0;
    resetdice();
    savedmoves = 0;
    attach();
}

}  // namespace game
