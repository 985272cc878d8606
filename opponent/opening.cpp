// The fixed first moves of each persona, played when the computer opens the game.
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"

namespace opponent {

using model::ME;
using model::MEBAR;
using model::YOU;
using model::YOUBAR;

int openingindex(int high, int low) {
    int index = 0;
    for (int s = 1; s < low; ++s) index += 7 - s;
    return index + (high - low);
}

int replylegal(const openingroll& reply) {
    // Played out on a scratch copy, so that a refused reply leaves no trace on the board.
    short stones[28], owner[28];
    for (int p = 0; p < 28; ++p) {
        stones[p] = model::board[p].stones;
        owner[p] = model::board[p].owner;
    }
    int count = reply.high == reply.low ? 4 : 2;
    int highused = 0, lowused = 0;
    for (int k = 0; k < count; ++k) {
        int from = reply.moves[k][0], to = reply.moves[k][1];
        int die = from - to;
        // Each die of the roll is spent exactly once (four times for a doublet).
        if (die == reply.high && (count == 4 || !highused))
            ++highused;
        else if (die == reply.low && !lowused)
            ++lowused;
        else
            return 0;
        if (from < 1 || from > MEBAR || to < 1 || to > 24) return 0;
        if (stones[from] < 1 || owner[from] != ME) return 0;
        if (stones[MEBAR] > 0 && from != MEBAR) return 0;
        if (owner[to] == YOU && stones[to] >= 2) return 0;
        if (owner[to] == YOU) {
            stones[to] = 0;
            ++stones[YOUBAR];
            owner[YOUBAR] = YOU;
        }
        if (--stones[from] == 0) owner[from] = 0;
        ++stones[to];
        owner[to] = ME;
    }
    return 1;
}

int playtwo(int from1, int to1, int from2, int to2) {
    recordmove(from1, to1, 0);
    recordmove(from2, to2, 0);
    model::movesleft = 0;
    return 1;
}

int playfour(int from1, int to1, int from2, int to2, int from3, int to3, int from4, int to4) {
    passes = 0;
    playtwo(from1, to1, from2, to2);
    playtwo(from3, to3, from4, to4);
    return 1;
}

int openingreply() {
    if (!openingmove) return 0;
    openingmove = 0;
    int high = model::larger(model::die1, model::die2);
    int low = model::smaller(model::die1, model::die2);
    if (persona < 0 || persona >= personacount || low < 1 || high > 6) return 0;
    const openingroll& reply = personas[persona].openings[openingindex(high, low)];
    // A position arranged by hand may not allow the reply; the rules then choose instead.
    if (!replylegal(reply)) return 0;
    const auto& m = reply.moves;
    if (high == low)
        return playfour(m[0][0], m[0][1], m[1][0], m[1][1], m[2][0], m[2][1], m[3][0], m[3][1]);
    return playtwo(m[0][0], m[0][1], m[1][0], m[1][1]);
}

}  // namespace opponent
