// The computer's judgement of a position for the doubling cube.
#include "model/cube.h"

#include "model/board.h"
#include "model/rules.h"

namespace model {

namespace {
// A race where YOU has fewer than three stones left and all within three pips of home is
// judged without counting.
bool yourlastroll(const position& pos) {
    return furthest(pos, YOU) < 4 && 15 - pos.board[YOUTRAY].stones < 3;
}
bool raceofpips(const position& pos) { return furthest(pos, ME) > 6 || furthest(pos, YOU) > 6; }
}  // namespace

int cubeverdict(const position& pos) {
    if (!nocontact(pos)) return contactverdict(pos);
    int d2 = furthest(pos, YOU);
    int d1 = furthest(pos, ME);
    int e = 15 - pos.board[METRAY].stones;
    int l = 15 - pos.board[YOUTRAY].stones;
    if (yourlastroll(pos)) return 0;
    if (raceofpips(pos)) {
        e = 2 * (mypips(pos) / 8) + 1;
        l = 2 * (yourpips(pos) / 8) + 1;
    }
    int g = pos.board[6].stones;
    e += g;
    l += g - 2;
    if (e % 2 != 0) ++e;
    if (l % 2 != 0) ++l;
    if (e > 4 && d1 > 3 && pos.board[24].stones == 0) ++e;
    if (l > 4 && d2 > 3 && pos.board[1].stones == 0) ++l;
    return l >= e ? 1 : 0;
}

int contactverdict(const position& pos) {
    int mine = mypips(pos);
    int yours = yourpips(pos);
    if (furthest(pos, YOU) >= 12 || furthest(pos, ME) <= 18) return mine < yours + 24 ? 1 : 0;
    return mine < yours + 4 ? 1 : 0;
}

bool verdictcountspips(const position& pos) {
    if (!nocontact(pos)) return true;
    return !yourlastroll(pos) && raceofpips(pos);
}

}  // namespace model
