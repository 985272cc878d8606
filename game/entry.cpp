// The human's moves, typed one stone at a time as point numbers, BAR or HOME.
#include "game/entry.h"

#include <cstring>
#include <string>

#include "display/prompt.h"
#include "display/render.h"
#include "game/ask.h"
#include "game/coaching.h"
#include "game/cube.h"
#include "game/dice.h"
#include "game/table.h"
#include "model/board.h"
#include "slat/slat.h"

namespace game {

using model::NOMOVE;
using model::YOUBAR;
using model::YOUTRAY;

// The letters left out are A, B, E, H, M, O and R, those of BAR and HOME, so neither word counts
// as a call for help. The blank and the minus are in the set, so leadingnumber meets them only
// while arranging.
const char* const helpchars = "?!LP .,-@#$%^&*()CDFGIJKNPQSTUVWXYZ";

namespace {
constexpr int ANSWERMAX = 5;
constexpr int STEPMAX = 7;   // "bar/22*"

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
void suggestmove(const model::movetable& table) {
    for (int p = 24; p >= 1; --p) {
        int to = table.to[0][p];
        if (to == NOMOVE) to = table.to[1][p];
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

namespace {

// One word of a step: a point number, or a name; past it, *at points at what follows.
struct word {
    int number = -1;     // the number, or -1 for a name
    std::string name;
};
bool readword(const char*& at, word& w) {
    const char* p = at;
    if (*p >= '0' && *p <= '9') {
        int n = 0;
        while (*p >= '0' && *p <= '9' && n < 100) n = n * 10 + (*p++ - '0');
        if (*p >= '0' && *p <= '9') return false;
        w = {n, ""};
    } else if (*p >= 'A' && *p <= 'Z') {
        std::string name;
        while (*p >= 'A' && *p <= 'Z') name += *p++;
        w = {-1, name};
    } else {
        return false;
    }
    at = p;
    return true;
}
void skipblanks(const char*& at) {
    while (*at == ' ') ++at;
}

}  // namespace

std::optional<wholestep> parsestep(const char* answer, int barvalue, int homevalue) {
    const char* at = answer;
    word from, to;
    skipblanks(at);
    if (!readword(at, from)) return std::nullopt;
    const char* before = at;
    skipblanks(at);
    if (*at == '/' || *at == '-') {
        ++at;
        skipblanks(at);
    } else if (at == before) {
        return std::nullopt;   // "13X": no separator at all
    }
    if (!readword(at, to)) return std::nullopt;
    if (*at == '*') ++at;
    skipblanks(at);
    if (*at != '\0') return std::nullopt;
    wholestep step;
    if (from.number >= 1 && from.number <= 24)
        step.from = 25 - from.number;
    else if (from.number == 25 || from.name == "BAR" || from.name == "B")
        step.from = barvalue;
    else
        return std::nullopt;
    if (to.number >= 1 && to.number <= 24)
        step.to = 25 - to.number;
    else if (to.number == 0 || to.name == "OFF" || to.name == "HOME" || to.name == "H")
        step.to = homevalue;
    else
        return std::nullopt;
    return step;
}

flow askpoint(session& s, const model::movetable& table, int barvalue, int homevalue, int& point,
              std::optional<wholestep>* step) {
    char answer[STEPMAX + 1] = "";
    slat::cursoron();
    int picked = NOMOVE;
    const int end = slat::readline(answer, step ? STEPMAX : ANSWERMAX, [&s] { return s.idle(); },
                                   pointpicks(s.set.looks, barvalue, homevalue), &picked);
    if (end == slat::LINEESCAPED) return abandongame(s);
    slat::cursoroff();
    if (end == slat::LINEPICKED) {
        point = picked;
        return flow::ON;
    }
    for (char* c = answer; *c; ++c)
        *c = static_cast<char>(slat::upcase(static_cast<unsigned char>(*c)));
    point = NOMOVE;
    // A whole step first: its blank or dash is no call for help.
    if (step) {
        *step = parsestep(answer, barvalue, homevalue);
        if (*step) {
            point = (*step)->from;
            return flow::ON;
        }
    }
    if (s.arranging && std::strcmp(answer, "ID") == 0) {
        point = IDANSWER;
        return flow::ON;
    }
    if (!s.arranging && containsany(answer, helpchars)) {
        display::clearquestion();
        if (s.match.pos.board[model::barpoint(s.match.pos.tomove)].stones > 0) {
            slat::writetext("You're on the Bar, so let's move that one!  ^3BAR^ ");
            point = barvalue;
            return flow::ON;
        }
        if (s.set.coach) {
            slat::writef("The coach's play of this roll: %s ", coachbest(s).c_str());
            slat::delaytenths(40);
            return flow::ON;
        }
        slat::writetext("Are you ");
        if (s.turn.usedrow == NOMOVE) slat::writetext("REALLY ");
        slat::writetext("blocked?  Try moving From ");
        suggestmove(table);
        slat::delaytenths(40);
        return flow::ON;
    }
    if (std::strchr(answer, 'B'))
        point = barvalue;
    else if (std::strchr(answer, 'H'))
        point = homevalue;
    else if (int n = leadingnumber(answer); n >= 1 && n <= 24)
        point = 25 - n;
    return flow::ON;
}

flow askmove(session& s, const model::movetable& table, int& played) {
    played = 0;
    s.openingmove = 0;
    display::question("Move from? ");
    int from;
    std::optional<wholestep> step;
    if (flow f = askpoint(s, table, YOUBAR, YOUTRAY, from, &step); f != flow::ON) return f;
    if (from < 0 || from >= model::POINTS) return flow::ON;
    if (table.to[0][from] == NOMOVE && table.to[1][from] == NOMOVE) return flow::ON;
    int to;
    if (step) {
        to = step->to;   // both ends typed at once: the destination is not asked
    } else {
        slat::writetext(" To? ");
        if (flow f = askpoint(s, table, YOUBAR, YOUTRAY, to); f != flow::ON) return f;
    }
    if (to == NOMOVE || (to != table.to[0][from] && to != table.to[1][from])) return flow::ON;
    // Which die the move used is read from the table as it stood before the move.
    int row = table.to[0][from] == to ? 0 : 1;
    slat::chirphigh();
    const model::moveresult r = playmove(s, from, to);
    --s.turn.movesleft;
    if (r.winner) return endgame(s, r.winner, r.far);
    slat::chirplow();
    if (s.turn.movesleft < 2) s.turn.usedrow = row;
    played = 1;
    return flow::ON;
}

flow humanmove(session& s, const model::movetable& table) {
    if (model::allblocked(table)) {
        display::message("You have no more moves in this line of play.");
        s.turn.movesleft = 0;
        return flow::ON;
    }
    for (;;) {
        showleft(s);
        int played;
        if (flow f = askmove(s, table, played); f != flow::ON) return f;
        if (played) break;
        helphint(s);
    }
    display::clearmessage();
    return flow::ON;
}

void showleft(const session& s) {
    const model::position& pos = s.match.pos;
    display::message("You ");
    if (!s.set.expert) slat::writef("%s ", display::yourglyph(s.set.looks));
    slat::writetext("have ");
    for (int k = s.turn.movesleft - 1; k >= 0; --k) {
        int die;
        if (pos.die1 == pos.die2)
            die = pos.die1;
        else if (s.turn.usedrow == 1)
            die = pos.die1;
        else if (s.turn.usedrow == 0)
            die = pos.die2;
        else if (k == 1)
            die = pos.die2;
        else
            die = pos.die1;
        slat::writef("[%d] ", die);
    }
    slat::writetext("left");
    slat::writetext(s.set.expert ? "." : ", moving from high to low.");
}

void helphint(const session& s) {
    if (s.set.expert) return;
    display::message("HELP, BAR and HOME are useful words in this game.");
    slat::delaytenths(10);
}

// An empty text holds no character of the set and gives 0, so pressing Enter alone is not a call
// for help.
int containsany(const char* text, const char* set) {
    return std::strpbrk(text, set) != nullptr ? 1 : 0;
}

}  // namespace game
