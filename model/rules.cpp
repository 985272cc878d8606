// One stone at a time: the legal moves of each die, hits, bearing off, the end of a game.
#include "model/rules.h"

#include "model/board.h"

namespace model {

int furthest(const position& pos, int side) {
    if (pos.board[barpoint(side)].stones > 0) return BARDISTANCE;
    for (int k = 24; k >= 1; --k) {
        int p = side == ME ? k : 25 - k;
        if (pos.board[p].stones > 0 && pos.board[p].owner == side) return k;
    }
    return 0;
}

int bearoffbarred(int from, int die, int far) {
    // This serves both sides: ME on 4 and YOU on 21 are both at distance 4. testmove asks once the
    // die reaches the tray, so die is at least dist; with far 5 and die 6 a stone on 5 may go off
    // and one on 4 may not.
    int dist = from <= 6 ? from : 25 - from;
    if (far > 6) return 1;
    if (far != dist && die != dist) return 1;
    return 0;
}

namespace {
// testmove with the side and its bar and tray worked out once for a whole scan.
struct mover {
    const point* board;
    int side, bar, tray;
    explicit mover(const position& pos)
        : board(pos.board), side(pos.tomove), bar(barpoint(side)), tray(homepoint(side)) {}
    void test(movetable& table, int dierow, int from, int die, int far) const {
        const point& source = board[from];
        if (source.stones <= 0 || source.owner != side) return;
        int to;
        if (side == ME) {
            to = from - die;
            if (to < 1) to = METRAY;
        } else {
            to = from + die;
            if (to > 24) to = YOUTRAY;
        }
        if (board[to].owner != side && board[to].stones >= 2) return;
        if (to == tray && bearoffbarred(from, die, far)) return;
        if (far == BARDISTANCE && from != bar) return;
        table.to[dierow][from] = static_cast<short>(to);
    }
};
}  // namespace

void testmove(const position& pos, movetable& table, int dierow, int from, int die, int far) {
    mover(pos).test(table, dierow, from, die, far);
}

void scandie(const position& pos, movetable& table, int dierow, int die) {
    const mover m(pos);
    const int far = furthest(pos, m.side);
    m.test(table, dierow, m.bar, die, far);
    for (int from = 1; from <= 24; ++from) m.test(table, dierow, from, die, far);
}

movetable computemoves(const position& pos, int usedrow) {
    movetable table;
    if (usedrow != 0) scandie(pos, table, 0, pos.die1);
    if (usedrow != 1) scandie(pos, table, 1, pos.die2);
    return table;
}

int allblocked(const movetable& table) {
    for (const auto& row : table.to)
        for (short entry : row)
            if (entry != NOMOVE) return 0;
    return 1;
}

bool borneoff(const position& pos, int side) {
    // Exactly when the side's pip count is 0: no stone of it on a place that counts pips, 1 to
    // 25 for ME and 0 to 24 for YOU (the far bar counts nothing for either).
    const int first = side == ME ? 1 : YOUBAR, last = side == ME ? MEBAR : 24;
    for (int p = first; p <= last; ++p)
        if (pos.board[p].owner == side && pos.board[p].stones > 0) return false;
    return true;
}

int nocontact(const position& pos) { return furthest(pos, ME) < 25 - furthest(pos, YOU) ? 1 : 0; }

int meinhome(const position& pos) { return furthest(pos, ME) < 7 ? 1 : 0; }

moveresult applymove(position& pos, int from, int to) {
    moveresult r;
    // Only moves the table offers reach here; anything else would break the stone count.
    if (from < 0 || from >= POINTS || to < 0 || to >= POINTS) return r;
    const int side = pos.tomove;
    if (pos.board[from].stones <= 0 || pos.board[from].owner != side) return r;
    r.moved = true;
    const int other = otherside(side);
    if (pos.board[to].owner == other) {
        r.hit = true;
        setpoint(pos, to, 0, 0);
        const int bar = barpoint(other);
        setpoint(pos, bar, pos.board[bar].stones + 1, other);
    }
    setpoint(pos, from, pos.board[from].stones - 1, side);
    setpoint(pos, to, pos.board[to].stones + 1, side);
    if (borneoff(pos, ME)) {
        r.winner = ME;
        r.far = furthest(pos, YOU);
    } else if (borneoff(pos, YOU)) {
        r.winner = YOU;
        r.far = furthest(pos, ME);
    }
    return r;
}

}  // namespace model
