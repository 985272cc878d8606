// The fixed first moves of each persona, played when the computer opens the game.
#include "game/board.h"
#include "game/dice.h"
#include "game/rules.h"
#include "game/state.h"
#include "game/turn.h"
#include "opponent/opponent.h"

namespace opponent {

using game::ME;
using game::YOU;

// clang-format off
const openingroll openingtable[3][21] = {
    {   // DRAVELIN
        {1, 1, {{8, 7}, {8, 7}, {6, 5}, {6, 5}}},
        {2, 1, {{24, 23}, {13, 11}}},
        {3, 1, {{8, 5}, {6, 5}}},
        {4, 1, {{24, 23}, {13, 9}}},
        {5, 1, {{24, 23}, {13, 8}}},
        {6, 1, {{13, 7}, {8, 7}}},
        {2, 2, {{6, 4}, {6, 4}, {13, 11}, {13, 11}}},
        {3, 2, {{13, 11}, {13, 10}}},
        {4, 2, {{8, 4}, {6, 4}}},
        {5, 2, {{13, 8}, {13, 11}}},
        {6, 2, {{24, 18}, {13, 11}}},
        {3, 3, {{13, 10}, {13, 10}, {10, 7}, {10, 7}}},
        {4, 3, {{13, 10}, {13, 9}}},
        {5, 3, {{13, 10}, {13, 8}}},
        {6, 3, {{24, 18}, {13, 10}}},
        {4, 4, {{13, 9}, {13, 9}, {24, 20}, {24, 20}}},
        {5, 4, {{13, 8}, {13, 9}}},
        {6, 4, {{24, 18}, {18, 14}}},
        {5, 5, {{13, 8}, {13, 8}, {8, 3}, {8, 3}}},
        {6, 5, {{24, 18}, {18, 13}}},
        {6, 6, {{13, 7}, {13, 7}, {24, 18}, {24, 18}}},
    },
    {   // NESSALY
        {1, 1, {{8, 7}, {8, 7}, {6, 5}, {6, 5}}},
        {2, 1, {{13, 11}, {6, 5}}},
        {3, 1, {{8, 5}, {6, 5}}},
        {4, 1, {{13, 9}, {6, 5}}},
        {5, 1, {{13, 8}, {6, 5}}},
        {6, 1, {{13, 7}, {8, 7}}},
        {2, 2, {{6, 4}, {6, 4}, {13, 11}, {13, 11}}},
        {3, 2, {{13, 11}, {13, 10}}},
        {4, 2, {{8, 4}, {6, 4}}},
        {5, 2, {{13, 8}, {13, 11}}},
        {6, 2, {{13, 7}, {7, 5}}},
        {3, 3, {{13, 10}, {13, 10}, {8, 5}, {8, 5}}},
        {4, 3, {{13, 10}, {13, 9}}},
        {5, 3, {{13, 8}, {8, 5}}},
        {6, 3, {{13, 7}, {13, 10}}},
        {4, 4, {{13, 9}, {13, 9}, {9, 5}, {9, 5}}},
        {5, 4, {{13, 8}, {13, 9}}},
        {6, 4, {{13, 7}, {13, 9}}},
        {5, 5, {{13, 8}, {13, 8}, {8, 3}, {8, 3}}},
        {6, 5, {{13, 7}, {13, 8}}},
        {6, 6, {{13, 7}, {13, 7}, {24, 18}, {24, 18}}},
    },
    {   // KORBUL
        {1, 1, {{8, 7}, {8, 7}, {6, 5}, {6, 5}}},
        {2, 1, {{13, 11}, {24, 23}}},
        {3, 1, {{8, 5}, {6, 5}}},
        {4, 1, {{13, 9}, {24, 23}}},
        {5, 1, {{13, 8}, {24, 23}}},
        {6, 1, {{13, 7}, {8, 7}}},
        {2, 2, {{6, 4}, {6, 4}, {24, 22}, {24, 22}}},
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
    },
};
// clang-format on

int openingindex(int high, int low) {
    int index = 0;
    for (int s = 1; s < low; ++s) index += 7 - s;
    return index + (high - low);
}

int replylegal(const openingroll& reply) {
    // Played out on a scratch copy, so that a refused reply leaves no trace on the board.
    short stones[28], owner[28];
    for (int p = 0; p < 28; ++p) {
        stones[p] = game::board[p].stones;
        owner[p] = game::board[p].owner;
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
        if (from < 1 || from > 25 || to < 1 || to > 24) return 0;
        if (stones[from] < 1 || owner[from] != ME) return 0;
        if (stones[25] > 0 && from != 25) return 0;
        if (owner[to] == YOU && stones[to] >= 2) return 0;
        if (owner[to] == YOU) {
            stones[to] = 0;
            ++stones[0];
            owner[0] = YOU;
        }
        if (--stones[from] == 0) owner[from] = 0;
        ++stones[to];
        owner[to] = ME;
    }
    return 1;
}

int playtwo(int from1, int to1, int from2, int to2) {
    game::recordmove(from1, to1, 0);
    game::recordmove(from2, to2, 0);
    game::movesleft = 0;
    return 1;
}

int playfour(int from1, int to1, int from2, int to2, int from3, int to3, int from4, int to4) {
    game::passes = 0;
    playtwo(from1, to1, from2, to2);
    playtwo(from3, to3, from4, to4);
    return 1;
}

int openingreply() {
    if (!game::openingmove) return 0;
    game::openingmove = 0;
    int high = game::larger(game::die1, game::die2);
    int low = game::smaller(game::die1, game::die2);
    if (game::persona < 0 || game::persona > 2 || low < 1 || high > 6) return 0;
    const openingroll& reply = openingtable[game::persona][openingindex(high, low)];
    // A position arranged by hand may not allow the reply; the rules then choose instead.
    if (!replylegal(reply)) return 0;
    const auto& m = reply.moves;
    if (high == low)
        return playfour(m[0][0], m[0][1], m[1][0], m[1][1], m[2][0], m[2][1], m[3][0], m[3][1]);
    return playtwo(m[0][0], m[0][1], m[1][0], m[1][1]);
}

}  // namespace opponent
