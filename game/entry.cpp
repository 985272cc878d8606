// The human's moves, typed one stone at a time as point numbers, BAR or HOME.
#include "game/entry.h"

#include <cstring>

#include "display/prompt.h"
#include "display/render.h"
#include "game/clicks.h"
#include "game/dice.h"
#include "game/state.h"
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "slat/slat.h"

namespace game {

using display::MESSAGEROW;
using display::PROMPTCOL;
using display::QUESTIONROW;
using model::die1;
using model::die2;
using model::movesleft;
using model::movetable;
using model::NOMOVE;
using model::usedrow;
using model::YOUBAR;
using model::YOUTRAY;

// The letters left out are A, B, E, H, M, O and R, those of BAR and HOME, so neither word counts
// as a call for help. The blank and the minus are in the set, so leadingnumber meets them only
// while arranging.
const char* const helpchars = "?!LP .,-@#$%^&*()CDFGIJKNPQSTUVWXYZ";

namespace {
constexpr int ANSWERMAX = 5;

// The number at the start of an answer: leading blanks and a sign allowed, 0 without digits.
int leadingnumber(const char* s) {
    while (*s == ' ') ++s;
    int sign = 1;
    if (*s == '+' || *s == '-') {
        if (*s == '-') sign = -1;
        ++s;
    }
    int n = 0;
    while (*s >= '0' && *s <= '9') {
        n = n * 10 + (*s - '0');
        if (n > 9999) break;   // an answer has five characters at most
        ++s;
    }
    return sign * n;
}

// The first point, in the player's numbering, from which a stone can move, as advice.
void suggestmove() {
    // Indices run against the player's numbers: p 20 with a move to 23 is shown as "5 To 2". Row 0
    // is tried before row 1, and an empty table prints nothing.
    for (int p = 24; p >= 1; --p) {
        int to = movetable[0][p];
        if (to == NOMOVE) to = movetable[1][p];
        if (to == NOMOVE) continue;
        slat::writef("%d To ", 25 - p);
        if (to == YOUTRAY)
            slat::writetext("HOME");
        else
            slat::writef("%d", 25 - to);
        return;
    }
}
}  // namespace

int askpoint(int barvalue, int homevalue) {
    char answer[ANSWERMAX + 1] = "";
    slat::cursoron();
    {
        // The inner block ends the click scope as soon as the line is read. Esc calls abandongame,
        // whose throw leaves the scope as well.
        slat::clickscope clicks(pointclick);
        slat::inputline(answer, ANSWERMAX, rand55, abandongame);
    }
    for (char* c = answer; *c; ++c)
        *c = static_cast<char>(slat::upcase(static_cast<unsigned char>(*c)));
    slat::cursoroff();
    // This test must come before the one for H, or HELP would be taken as HOME.
    if (!arranging && containsany(answer, helpchars)) {
        slat::printat(PROMPTCOL, QUESTIONROW, "%s", "");
        if (model::board[model::barpoint(model::tomove)].stones > 0) {
            slat::writetext("You're on the Bar, so let's move that one!  ^3BAR^ ");
            return barvalue;
        }
        slat::writetext("Are you ");
        if (usedrow == NOMOVE) slat::writetext("REALLY ");
        slat::writetext("blocked?  Try moving From ");
        suggestmove();
        slat::delaytenths(40);
        return NOMOVE;
    }
    if (std::strchr(answer, 'B')) return barvalue;
    if (std::strchr(answer, 'H')) return homevalue;
    int n = leadingnumber(answer);
    // A typed 6 becomes index 19. An empty answer reads as 0 and falls through to NOMOVE.
    if (n >= 1 && n <= 24) return 25 - n;
    return NOMOVE;
}

int askmove() {
    opponent::openingmove = 0;
    slat::printat(PROMPTCOL, QUESTIONROW, "Move from? ");
    int from = askpoint(YOUBAR, YOUTRAY);
    // NOMOVE is 999, so the range is checked before from is used as an index into movetable.
    if (from < 0 || from >= model::POINTS) return 0;
    if (movetable[0][from] == NOMOVE && movetable[1][from] == NOMOVE) return 0;
    slat::writetext(" To? ");
    int to = askpoint(YOUBAR, YOUTRAY);
    // A row without a move from here holds NOMOVE, so an unreadable answer would match it if
    // NOMOVE were not refused first.
    if (to == NOMOVE || (to != movetable[0][from] && to != movetable[1][from])) return 0;
    // Which die the move used is read from the table as it stood before the move.
    int row = movetable[0][from] == to ? 0 : 1;
    slat::chirphigh();
    model::applymove(from, to);
    slat::chirplow();
    // While two or more moves remain, as early in a double, no row is marked and both stay open.
    if (movesleft < 2) usedrow = row;
    return 1;
}

// Each call plays one stone. When blocked, movesleft goes to 0 so that no further move is asked
// for; otherwise a refused answer brings the hint and the question again.
void humanmove() {
    if (model::allblocked()) {
        slat::printat(PROMPTCOL, MESSAGEROW, "You have no more moves in this line of play.");
        movesleft = 0;
        return;
    }
    for (;;) {
        showleft();
        if (askmove()) break;
        helphint();
    }
    slat::printat(PROMPTCOL, MESSAGEROW, "%s", "");
}

void showleft() {
    slat::printat(PROMPTCOL, MESSAGEROW, "You ");
    if (!expert) slat::writef("%s ", display::yourglyph);
    slat::writetext("have ");
    // With 2 and 5 both to play, k 1 shows die2 and k 0 shows die1, giving "[5] [2]". Once a row
    // is used, the die of the other row is shown.
    for (int k = movesleft - 1; k >= 0; --k) {
        int die;
        if (die1 == die2)
            die = die1;
        else if (usedrow == 1)
            die = die1;
        else if (usedrow == 0)
            die = die2;
        else if (k == 1)
            die = die2;
        else
            die = die1;
        slat::writef("[%d] ", die);
    }
    slat::writetext("left");
    slat::writetext(expert ? "." : ", moving from high to low.");
}

void helphint() {
    if (expert) return;
    slat::printat(PROMPTCOL, MESSAGEROW, "HELP, BAR and HOME are useful words in this game.");
    slat::delaytenths(10);
}

// An empty text holds no character of the set and gives 0, so pressing Enter alone is not a call
// for help.
int containsany(const char* text, const char* set) {
    return std::strpbrk(text, set) != nullptr ? 1 : 0;
}

}  // namespace game
