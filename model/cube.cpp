// The computer's judgement of a position for the doubling cube.
#include "model/cube.h"

#include "model/board.h"
#include "model/rules.h"

namespace model {

int cubevalue = 1;
int cubeowner = 0;
int startcube = 1;

int cubeverdict() {
    if (!nocontact()) return contactverdict();
    int d2 = furthest(YOU);
    int d1 = furthest(ME);
    int e = 15 - board[METRAY].stones;
    int l = 15 - board[YOUTRAY].stones;
    if (d2 < 4 && l < 3) return 0;
    // With a rearmost stone outside home on either side, both stone counts are replaced by pip
    // units: 50 pips give 2 * 6 + 1 = 13.
    if (d1 > 6 || d2 > 6) {
        e = 2 * (mypips() / 8) + 1;
        l = 2 * (yourpips() / 8) + 1;
    }
    int g = board[6].stones;
    e += g;
    l += g - 2;
    if (e % 2 != 0) ++e;
    if (l % 2 != 0) ++l;
    if (e > 4 && d1 > 3 && board[24].stones == 0) ++e;
    if (l > 4 && d2 > 3 && board[1].stones == 0) ++l;
    return l >= e ? 1 : 0;
}

int contactverdict() {
    int mine = mypips();
    int yours = yourpips();
    // With 100 pips against 80, the wide margin accepts (100 < 104) and the narrow one refuses
    // (100 < 84 fails).
    if (furthest(YOU) >= 12 || furthest(ME) <= 18) return mine < yours + 24 ? 1 : 0;
    return mine < yours + 4 ? 1 : 0;
}

}  // namespace model
