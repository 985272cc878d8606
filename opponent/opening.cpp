// The fixed first moves of the companions, played when the computer opens the game.
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"

namespace opponent {

using model::ME;
using model::MEBAR;
using model::YOU;
using model::YOUBAR;

namespace {

// The replies that most of the companions play, in openingindex order; each persona's own
// ones stand in its record.
// clang-format off
const openingroll STANDARDREPLIES[21] = {
    {1, 1, {{8, 7}, {8, 7}, {6, 5}, {6, 5}}},
    {2, 1, {{13, 11}, {24, 23}}},
    {3, 1, {{8, 5}, {6, 5}}},
    {4, 1, {{13, 9}, {24, 23}}},
    {5, 1, {{13, 8}, {24, 23}}},
    {6, 1, {{13, 7}, {8, 7}}},
    {2, 2, {{6, 4}, {6, 4}, {13, 11}, {13, 11}}},
    {3, 2, {{13, 11}, {13, 10}}},
    {4, 2, {{8, 4}, {6, 4}}},
    {5, 2, {{13, 8}, {13, 11}}},
    {6, 2, {{13, 7}, {13, 11}}},
    {3, 3, {{13, 10}, {13, 10}, {10, 7}, {10, 7}}},
    {4, 3, {{13, 10}, {13, 9}}},
    {5, 3, {{13, 8}, {8, 5}}},
    {6, 3, {{13, 7}, {13, 10}}},
    {4, 4, {{13, 9}, {13, 9}, {9, 5}, {9, 5}}},
    {5, 4, {{13, 8}, {13, 9}}},
    {6, 4, {{13, 7}, {13, 9}}},
    {5, 5, {{13, 8}, {13, 8}, {8, 3}, {8, 3}}},
    {6, 5, {{13, 7}, {13, 8}}},
    {6, 6, {{13, 7}, {13, 7}, {24, 18}, {24, 18}}},
};
// clang-format on

}  // namespace

int openingindex(int high, int low) {
    int index = 0;
    for (int s = 1; s < low; ++s) index += 7 - s;
    return index + (high - low);
}

const openingroll& openingreplyof(int persona, int high, int low) {
    const personarecord& who = personas[persona];
    for (int k = 0; k < who.ownreplycount; ++k)
        if (who.ownreplies[k].high == high && who.ownreplies[k].low == low) return who.ownreplies[k];
    return STANDARDREPLIES[openingindex(high, low)];
}

int replylegal(const model::position& pos, const openingroll& reply) {
    // Played out on a scratch copy, so that a refused reply leaves no trace on the board.
    short stones[28], owner[28];
    for (int p = 0; p < 28; ++p) {
        stones[p] = pos.board[p].stones;
        owner[p] = pos.board[p].owner;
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

int playtwo(thinker& t, int from1, int to1, int from2, int to2) {
    recordmove(t, from1, to1, 0);
    recordmove(t, from2, to2, 0);
    t.movesleft = 0;
    return 1;
}

int playfour(thinker& t, int from1, int to1, int from2, int to2, int from3, int to3, int from4,
             int to4) {
    t.passes = 0;
    playtwo(t, from1, to1, from2, to2);
    playtwo(t, from3, to3, from4, to4);
    return 1;
}

int openingreply(thinker& t) {
    if (!t.openingmove) return 0;
    t.openingmove = 0;
    t.out.openingspent = true;
    int high = model::larger(t.pos.die1, t.pos.die2);
    int low = model::smaller(t.pos.die1, t.pos.die2);
    if (t.persona < 0 || t.persona >= personacount || low < 1 || high > 6) return 0;
    const openingroll& reply = openingreplyof(t.persona, high, low);
    // A position arranged by hand may not allow the reply; the rules then choose instead.
    if (!replylegal(t.pos, reply)) return 0;
    const auto& m = reply.moves;
    if (high == low)
        return playfour(t, m[0][0], m[0][1], m[1][0], m[1][1], m[2][0], m[2][1], m[3][0], m[3][1]);
    return playtwo(t, m[0][0], m[0][1], m[1][0], m[1][1]);
}

}  // namespace opponent
