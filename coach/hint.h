// The evaluator's advice as text: every play of a roll ranked, and the verdict on the cube.
#pragma once

#include <string>
#include <vector>

#include "coach/evaluator.h"

namespace coach {

struct rankedplay {
    play p;
    std::string move;  // in the usual notation
    float equity;      // the mover's, cubeless, after the play
};

// Every play of the roll for side[0] of b, best first (equal equities in the order listed).
std::vector<rankedplay> rankplays(const evaluator& ev, const board& b, int d1, int d2);

// One line a play, best first: its rank, the play and the equity ("  1. 8/5 6/5   +0.170").
std::string playlines(const std::vector<rankedplay>& plays);

// The money cube's verdict for side[0] of b before it rolls, the cube in the middle, judged
// from the cubeless chances: no double below an equity of DOUBLEAT, a take up to TAKEUPTO
// (a little over the half a point at which a dead cube's take stops paying, for the taker's
// own use of the cube), and too good to double when playing on wins more than the point a
// pass gives.
constexpr float DOUBLEAT = 0.40f, TAKEUPTO = 0.55f;
enum class cubeverdict { nodouble, doubletake, doublepass, toogood };
cubeverdict cubeadvice(const float chances[OUTPUTS]);

// The chances and the verdict as lines of text; a finished game has no verdict, and says so.
std::string cubelines(const evaluator& ev, const board& b);

}  // namespace coach
