// The table of points, the side to move and the pip counts.
#include "model/board.h"

#include <cstring>

#include "model/cube.h"
#include "model/rules.h"
#include "model/score.h"

namespace model {

point board[POINTS];
int tomove = 0;
int die1 = 0, die2 = 0;

namespace {

void (*pointhook)(int p) = nullptr;
void (*pipshook)(int side, int pips) = nullptr;

// The column of the pair k and 25 - k: five to the left per pair from 68, the bars'
// column 38 skipped between points 6 and 7.
int pointcolumn(int k) {
    // Pair 1 stands at 68 and pair 6 at 43; pair 7 would land on the bars' 38 and moves on to 33,
    // and pair 12 ends at 8.
    int col = 68 - 5 * (k - 1);
    if (k >= 7) col -= 5;
    return col;
}

}  // namespace

int barpoint(int side) { return side == ME ? MEBAR : YOUBAR; }
int homepoint(int side) { return side == YOU ? YOUTRAY : METRAY; }
int otherside(int side) { return side == ME ? YOU : ME; }
bool isbar(int p) { return p == YOUBAR || p == MEBAR; }
bool ishome(int p) { return p == YOUTRAY || p == METRAY; }
bool reversed() { return board[1].col < 40; }
int larger(int a, int b) { return a > b ? a : b; }
int smaller(int a, int b) { return a < b ? a : b; }

void setpoint(int p, int count, int side) {
    if (count < 1) {
        board[p].stones = 0;
        board[p].owner = 0;
    } else {
        board[p].stones = static_cast<short>(count);
        board[p].owner = static_cast<short>(side);
    }
    // The hook runs after the store, so it sees the new count and owner.
    if (pointhook) pointhook(p);
}

void setpointhook(void (*changed)(int p)) { pointhook = changed; }

void setcoordinates() {
    for (auto& pt : board) pt = point{};
    for (int k = 1; k <= 12; ++k) {
        const short col = static_cast<short>(pointcolumn(k));
        board[k] = point{0, 0, col, 4, col, 2};
        board[25 - k] = point{0, 0, col, 18, col, 20};
    }
    board[YOUBAR] = point{0, 0, 38, 17, 0, 0};
    board[MEBAR] = point{0, 0, 38, 5, 0, 0};
    board[YOUTRAY] = point{0, 0, 75, 17, 0, 0};
    board[METRAY] = point{0, 0, 75, 5, 0, 0};
}

void mirrorrow(int first) {
    // Six exchanges cover the twelve points; going on to k = 11 would swap every pair back. A
    // second call with the same first undoes the mirror.
    for (int k = 0; k <= 5; ++k) {
        point& a = board[first + k];
        point& b = board[first + 11 - k];
        short t = a.col;
        a.col = b.col;
        b.col = t;
        a.labelcol = a.col;
        b.labelcol = b.col;
    }
}

int mypips() {
    int sum = 0;
    // The loop stops before the trays, so a result of 0 means ME has no stone left to bring home,
    // which checkwin takes as the win. Two stones on 6 and one on the bar give 12 + 25 = 37.
    for (int p = YOUBAR; p <= MEBAR; ++p)
        if (board[p].owner == ME) sum += p * board[p].stones;
    if (pipshook) pipshook(ME, sum);
    return sum;
}

int yourpips() {
    int sum = 0;
    // Distances run the other way here: a stone on point 20 counts 5 and one on YOUBAR 25.
    for (int p = YOUBAR; p <= MEBAR; ++p)
        if (board[p].owner == YOU) sum += (25 - p) * board[p].stones;
    if (pipshook) pipshook(YOU, sum);
    return sum;
}

void setpipshook(void (*counted)(int side, int pips)) { pipshook = counted; }

void resetmodel() {
    // The points are cleared directly, without pointhook calls; after the reset the hooks must be
    // registered again and setcoordinates called before the board is shown.
    std::memset(board, 0, sizeof board);
    tomove = 0;
    die1 = die2 = 0;
    resetrules();
    cubevalue = 1;
    cubeowner = 0;
    startcube = 1;
    myscore = yourscore = 0;
    pointhook = nullptr;
    pipshook = nullptr;
}

}  // namespace model
