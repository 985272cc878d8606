// The one home of the game's global state, so that a test can put all of it back.
#include "game/state.h"

#include <cstring>

#include "game/board.h"
#include "game/cube.h"
#include "game/dice.h"
#include "game/rules.h"
#include "game/turn.h"
#include "opponent/opponent.h"
#include "slat/keyboard.h"

namespace game {

int persona = 3;
int expert = 0;
int showpips = 1;
int yourdice = 0;
int secondmenu = 0;
int arranging = 0;
int openingmove = 1;
int gameon = 0;
int yourscore = 0, myscore = 0;
int die1 = 0, die2 = 0;
int tomove = 0;
char promptbuf[PROMPTBYTES] = "";

const char* const greetings[4] = {
    "DRAVELIN:  At your service!",
    "NESSALY:  Delighted!",
    "KORBUL:  Is interesting line of occurrence.  Gromf!",
    "Dorvale 6.1 -- a table game for one, with three companions to play against.",
};

point board[28];
const char* myglyph = "^2[]^";
const char* yourglyph = "^1()^";
int swapped = 0, altglyphs = 0;

short movetable[2][28];
int movesleft = 0;
int usedrow = NOMOVE;
savedpoint savedboard[28];

int cubevalue = 1;
int cubeowner = 0;
int startcube = 1;

namespace {
const unsigned short initialrandtable[55] = {
    4292, 60,   4947, 3972, 4489, 1917, 3916, 7579, 3048, 6856, 1832, 7589, 1798, 4954,
    2880, 5142, 5187, 3045, 1529, 3110, 4333, 167,  5556, 7237, 5906, 5419, 6632, 5833,
    3760, 1081, 1434, 80,   6212, 344,  7303, 3044, 7675, 5420, 457,  3434, 2657, 700,
    6777, 4436, 620,  2129, 629,  3550, 1639, 4546, 1220, 6469, 862,  3280, 4664,
};
}  // namespace

unsigned short randtable[55];
int randi = 0, randj = 32;

int savedmoves = 0;
int passes = 0;
int mayretry = 0;

void jingle() { slat::personajingle(persona); }

void resetgame() {
    persona = 3;
    expert = 0;
    showpips = 1;
    yourdice = 0;
    secondmenu = 0;
    arranging = 0;
    openingmove = 1;
    gameon = 0;
    yourscore = myscore = 0;
    die1 = die2 = 0;
    tomove = 0;
    promptbuf[0] = '\0';
    std::memset(board, 0, sizeof board);
    myglyph = "^2[]^";
    yourglyph = "^1()^";
    swapped = altglyphs = 0;
    for (auto& row : movetable)
        for (auto& entry : row) entry = NOMOVE;
    movesleft = 0;
    usedrow = NOMOVE;
    std::memset(savedboard, 0, sizeof savedboard);
    cubevalue = 1;
    cubeowner = 0;
    startcube = 1;
    std::memcpy(randtable, initialrandtable, sizeof randtable);
    randi = 0;
    randj = 32;
    savedmoves = passes = mayretry = 0;
    opponent::resetopponent();
}

namespace {
// The generator's table and the move table hold their start values before main() runs.
struct StartState {
    StartState() {
        std::memcpy(randtable, initialrandtable, sizeof randtable);
        for (auto& row : movetable)
            for (auto& entry : row) entry = NOMOVE;
    }
} startstate;
}  // namespace

}  // namespace game
