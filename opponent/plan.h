// The computer's choice as a value: given the position, the dice and the persona, the steps of
// its turn in the order it takes them, for the game to play out and show.
#pragma once

#include "model/position.h"

namespace opponent {

enum class stepkind {
    MOVE,     // one stone from `from` to `to`
    RETRY,    // the roll is taken back: the turn's moves undone, the dice exchanged, and the
              // turn planned again; the persona exclaims, then starts its line with `opener`
    BLOCKED,  // no move is left for the rest of the roll
};

struct step {
    stepkind kind;
    int from = 0, to = 0;
    const char* exclamation = nullptr;   // RETRY: what the persona says
    const char* opener = nullptr;        // RETRY: how its move line starts again
    bool operator==(const step&) const = default;
};

// A turn has at most four moves, a retry after a first move, the two again and a block.
constexpr int MAXSTEPS = 12;

struct plan {
    step steps[MAXSTEPS];
    int count = 0;
    // The position after the turn: every move played, the dice exchanged by a retry.
    model::position after;
    // The last move bore off the computer's last stone.
    bool won = false;
    // The chance of the opening reply is spent: it was played, or the position did not allow it.
    bool openingspent = false;
};

// The turn of ME (the side to move is taken as ME) with pos.die1 and pos.die2, as persona (0
// to 2) plays it; `openingmove` 1 while the persona's reply to the opening roll may still be
// played.  The position is one where at least one die can be played.
plan chooseplan(const model::position& pos, int persona, int openingmove);

}  // namespace opponent
