// The table of points: sides, contents, pip counts, the starting layout.
#include "model/board.h"

namespace model {

int barpoint(int side) { return side == ME ? MEBAR : YOUBAR; }
int homepoint(int side) { return side == YOU ? YOUTRAY : METRAY; }
int otherside(int side) { return side == ME ? YOU : ME; }
bool isbar(int p) { return p == YOUBAR || p == MEBAR; }
bool ishome(int p) { return p == YOUTRAY || p == METRAY; }
int larger(int a, int b) { return a > b ? a : b; }
int smaller(int a, int b) { return a < b ? a : b; }

void setpoint(position& pos, int p, int count, int side) {
    point& pt = pos.board[p];
    if (count < 1) {
        pt.stones = 0;
        pt.owner = 0;
    } else {
        pt.stones = static_cast<short>(count);
        pt.owner = static_cast<short>(side);
    }
}

int mypips(const position& pos) {
    int sum = 0;
    for (int p = YOUBAR; p <= MEBAR; ++p)
        if (pos.board[p].owner == ME) sum += p * pos.board[p].stones;
    return sum;
}

int yourpips(const position& pos) {
    int sum = 0;
    for (int p = YOUBAR; p <= MEBAR; ++p)
        if (pos.board[p].owner == YOU) sum += (25 - p) * pos.board[p].stones;
    return sum;
}

const layoutstep layout[LAYOUTSTEPS] = {
    {METRAY, 15, ME}, {YOUTRAY, 15, YOU},
    {YOUTRAY, 13, YOU}, {1, 2, YOU},
    {YOUTRAY, 8, YOU}, {12, 5, YOU},
    {YOUTRAY, 5, YOU}, {17, 3, YOU},
    {YOUTRAY, 0, 0}, {19, 5, YOU},
    {METRAY, 10, ME}, {6, 5, ME},
    {METRAY, 7, ME}, {8, 3, ME},
    {METRAY, 2, ME}, {13, 5, ME},
    {METRAY, 0, 0}, {24, 2, ME},
};

position startingposition() {
    position pos;
    for (const layoutstep& s : layout) setpoint(pos, s.p, s.count, s.side);
    return pos;
}

}  // namespace model
