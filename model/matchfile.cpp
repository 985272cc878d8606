#include "model/matchfile.h"

#include <algorithm>
#include <cstdio>

#include "model/board.h"
#include "model/rules.h"
#include "model/score.h"

namespace model {

namespace {

// Where the columns start: the move number "NNN) ", the first player's cell, the second's.
constexpr std::size_t LEFTCOLUMN = 5, RIGHTCOLUMN = 33;
// The second player's name in a game's heading.
constexpr std::size_t HEADINGRIGHT = 32;
// A line whose first cell starts this far in has nothing in the first column.
constexpr std::size_t EMPTYLEFT = 20;

// A place in its mover's own numbering: 1 to 24 from its home outwards, 25 the bar, 0 off.
int ownnumber(int side, int p) {
    if (side == ME) return p == METRAY ? 0 : p;
    if (p == YOUTRAY) return 0;
    if (p == YOUBAR) return 25;
    return 25 - p;
}

// And back: -1 for a number that names no place.
int placeof(int side, int n) {
    if (n < 0 || n > 25) return -1;
    if (side == ME) return n == 0 ? METRAY : n;
    if (n == 0) return YOUTRAY;
    if (n == 25) return YOUBAR;
    return 25 - n;
}

std::string pointsword(int points) { return std::to_string(points) + (points == 1 ? " point" : " points"); }

struct cell {
    int side;
    std::string text;
};

std::string rtrim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

std::string matchopening(int length, const std::string& myname, const std::string& yourname,
                         const std::string& date, const std::string& time) {
    std::string out;
    out += "; [Site \"Dorvale\"]\n";
    out += "; [Player 1 \"" + myname + "\"]\n";
    out += "; [Player 2 \"" + yourname + "\"]\n";
    out += "; [EventDate \"" + date + "\"]\n";
    out += "; [EventTime \"" + time + "\"]\n";
    out += "; [Variation \"Backgammon\"]\n";
    out += "; [Jacoby \"Off\"]\n";
    out += "\n " + std::to_string(length) + " point match\n\n";
    return out;
}

std::string gametext(const record& game, int number, const std::string& myname, const std::string& yourname,
                     int myscore, int yourscore) {
    if (game.empty() || game.front().kind != eventkind::NEWGAME) return "";
    std::vector<cell> cells;
    position pos = startingposition();
    position turnstart = pos;
    int turnside = 0;            // the side whose roll is being played, or 0
    int lastroller = 0;
    std::string roll, moves;
    int winner = 0, points = 0;
    auto endturn = [&] {
        if (turnside) cells.push_back({turnside, roll + moves});
        turnside = 0;
    };
    for (std::size_t k = 1; k < game.size() && !winner; ++k) {
        const event& e = game[k];
        const int side = e.side == ME || e.side == YOU ? e.side : 0;
        switch (e.kind) {
        case eventkind::NEWGAME:
        case eventkind::ARRANGED:
            return "";
        case eventkind::ROLL: {
            endturn();
            if (!side || e.a < 1 || e.a > 6 || e.b < 1 || e.b > 6) return "";
            // Each roll is the other side's: a side that rolls twice running (the whose-turn
            // question answered so after Esc) is a turn the format cannot skip.
            if (side == lastroller) return "";
            lastroller = side;
            turnside = side;
            roll = std::to_string(larger(e.a, e.b)) + std::to_string(smaller(e.a, e.b)) + ":";
            moves.clear();
            turnstart = pos;
            break;
        }
        case eventkind::MOVE: {
            if (side != turnside || e.a < 0 || e.a >= POINTS || e.b < 0 || e.b >= POINTS) return "";
            pos.tomove = side;
            const moveresult r = applymove(pos, e.a, e.b);
            if (!r.moved) return "";
            moves += " " + std::to_string(ownnumber(side, e.a)) + "/" + std::to_string(ownnumber(side, e.b));
            if (r.hit) moves += "*";
            break;
        }
        case eventkind::TAKEBACK:
            // The turn is played again from its roll: its moves so far never happened.
            if (side != turnside) return "";
            pos = turnstart;
            moves.clear();
            break;
        case eventkind::DOUBLE:
            endturn();
            if (!side) return "";
            cells.push_back({side, " Doubles => " + std::to_string(e.a)});
            break;
        case eventkind::TAKE:
        case eventkind::DROP:
            endturn();
            if (!side) return "";
            cells.push_back({side, e.kind == eventkind::TAKE ? " Takes" : " Drops"});
            break;
        case eventkind::RESIGN:
            endturn();
            break;
        case eventkind::WIN:
            endturn();
            if (!side || e.a < 1) return "";
            winner = side;
            points = e.a;
            break;
        }
    }
    // A game given up before its first roll has no line to tell it by.
    if (!winner || !lastroller) return "";

    std::string out = " Game " + std::to_string(number) + "\n";
    std::string heading = " " + myname + " : " + std::to_string(myscore);
    heading += std::string(heading.size() < HEADINGRIGHT ? HEADINGRIGHT - heading.size() : 1, ' ');
    out += heading + yourname + " : " + std::to_string(yourscore) + "\n";
    // Two cells a line, the first player's on the left; a side that acts twice running leaves
    // the other's cell between them empty.
    int line = 0;
    for (std::size_t k = 0; k < cells.size();) {
        std::string left, right;
        if (cells[k].side == ME) left = cells[k++].text;
        if (k < cells.size() && cells[k].side == YOU) right = cells[k++].text;
        char number[16];
        std::snprintf(number, sizeof number, "%3d) ", ++line);
        std::string text = number + left;
        if (!right.empty()) {
            const std::size_t width = LEFTCOLUMN + (RIGHTCOLUMN - LEFTCOLUMN);
            text += std::string(text.size() < width ? width - text.size() : 1, ' ') + right;
        }
        out += rtrim(text) + "\n";
    }
    out += std::string(winner == ME ? LEFTCOLUMN + 1 : RIGHTCOLUMN + 1, ' ') + "Wins " + pointsword(points) + "\n\n";
    return out;
}

std::vector<std::string_view> splitgames(std::string_view text, std::string_view* opening) {
    std::vector<std::string_view> games;
    std::size_t start = std::string_view::npos;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(at, end - at);
        std::size_t first = l.find_first_not_of(' ');
        if (first != std::string_view::npos && l.substr(first, 5) == "Game " && first < 4) {
            if (start == std::string_view::npos) {
                if (opening) *opening = text.substr(0, at);
            } else {
                games.push_back(text.substr(start, at - start));
            }
            start = at;
        }
        at = end + 1;
    }
    if (start != std::string_view::npos)
        games.push_back(text.substr(start));
    else if (opening)
        *opening = text;
    return games;
}

namespace {

// The words of a line, with the column each starts at.
struct word {
    std::string_view text;
    std::size_t column;
};
std::vector<word> words(std::string_view l) {
    std::vector<word> out;
    for (std::size_t at = 0; at < l.size();) {
        while (at < l.size() && (l[at] == ' ' || l[at] == '\t' || l[at] == '\r')) ++at;
        std::size_t end = at;
        while (end < l.size() && l[end] != ' ' && l[end] != '\t' && l[end] != '\r') ++end;
        if (end > at) out.push_back({l.substr(at, end - at), at});
        at = end;
    }
    return out;
}

bool number(std::string_view s, int& v) {
    if (s.empty() || s.size() > 6) return false;
    v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

// A game read line by line.
class gamereader {
public:
    gamefacts facts;
    bool bad = false;

    void heading(std::string_view l) {
        // "NAME : SCORE    NAME : SCORE"
        std::size_t colon = l.find(" : ");
        if (colon == std::string_view::npos) return fail();
        std::vector<word> w = words(l.substr(colon + 3));
        if (w.empty() || !number(w[0].text, facts.scores[ME])) return fail();
        facts.names[ME] = trimmed(l.substr(0, colon));
        std::string_view rest = l.substr(colon + 3 + w[0].column + w[0].text.size());
        std::size_t second = rest.find(" : ");
        if (second == std::string_view::npos) return fail();
        std::vector<word> v = words(rest.substr(second + 3));
        if (v.empty() || !number(v[0].text, facts.scores[YOU])) return fail();
        facts.names[YOU] = trimmed(rest.substr(0, second));
        pos = startingposition();
    }

    // A numbered line: the first player's cell, then the second's (a line whose first cell
    // starts far in has only the second); or a line with a Wins, which may also end one.
    void line(std::string_view l, bool numbered) {
        std::vector<word> w = words(l);
        std::size_t k = numbered ? 1 : 0;
        int side = k < w.size() && w[k].column < EMPTYLEFT ? ME : YOU;
        while (k < w.size() && !bad) {
            if (w[k].text == "Wins") return wins(w, k, w[k].column < EMPTYLEFT ? ME : YOU);
            if (side > YOU) return fail();
            cellat(w, k, side);
            ++side;
        }
    }

    // Once the game's lines are read: how the win was made.
    void finish() {
        if (bad) return;
        if (!facts.winner) return fail();
        const int loser = otherside(facts.winner);
        facts.kind = dropped ? SINGLE : winkind(pos, facts.winner, furthest(pos, loser));
        facts.resigned = !dropped && !borneoff(pos, facts.winner);
    }

private:
    position pos = startingposition();
    bool dropped = false;

    void fail() { bad = true; }
    static std::string trimmed(std::string_view s) {
        std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
        return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
    }

    // The cell of `side` that starts at w[k]; k is left past it.
    void cellat(const std::vector<word>& w, std::size_t& k, int side) {
        if (k >= w.size() || bad) return;
        const std::string_view t = w[k].text;
        if (t == "Doubles") {
            ++facts.doubles[side];
            k += 3;   // "Doubles => N"
            return;
        }
        if (t == "Takes" || t == "Beavers") {
            ++facts.takes[side];
            ++k;
            return;
        }
        if (t == "Drops") {
            ++facts.drops[side];
            dropped = true;
            ++k;
            return;
        }
        if (t.size() != 3 || t[2] != ':' || t[0] < '1' || t[0] > '6' || t[1] < '1' || t[1] > '6') return fail();
        ++facts.rolls[side];
        facts.pips[side] += (t[0] - '0') + (t[1] - '0');
        ++k;
        while (k < w.size() && w[k].text.find('/') != std::string_view::npos) {
            if (!move(w[k].text, side)) return fail();
            ++k;
        }
    }

    // "13/8", "13/8*", "24/18/13" (one stone on), "6/4(2)" (twice).
    bool move(std::string_view m, int side) {
        int times = 1;
        if (std::size_t open = m.find('('); open != std::string_view::npos) {
            if (m.back() != ')' || !number(m.substr(open + 1, m.size() - open - 2), times) || times > 4) return false;
            m = m.substr(0, open);
        }
        std::vector<int> places;
        for (std::size_t at = 0; at <= m.size();) {
            std::size_t slash = m.find('/', at);
            std::string_view part = m.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
            while (!part.empty() && part.back() == '*') part.remove_suffix(1);
            int n;
            if (part == "bar")
                n = 25;
            else if (part == "off")
                n = 0;
            else if (!number(part, n))
                return false;
            const int p = placeof(side, n);
            if (p < 0) return false;
            places.push_back(p);
            if (slash == std::string_view::npos) break;
            at = slash + 1;
        }
        if (places.size() < 2) return false;
        for (int t = 0; t < times; ++t)
            for (std::size_t k = 1; k < places.size(); ++k) {
                pos.tomove = side;
                if (!applymove(pos, places[k - 1], places[k]).moved) return false;
            }
        return true;
    }

    void wins(const std::vector<word>& w, std::size_t k, int side) {
        if (k + 1 >= w.size() || !number(w[k + 1].text, facts.points) || facts.winner) return fail();
        facts.winner = side;
    }
};

}  // namespace

matchfacts readmatch(std::string_view text) {
    matchfacts m;
    std::string_view opening;
    const std::vector<std::string_view> games = splitgames(text, &opening);
    // " 5 point match"
    for (std::size_t at = 0; at < opening.size();) {
        std::size_t end = opening.find('\n', at);
        if (end == std::string_view::npos) end = opening.size();
        std::vector<word> w = words(opening.substr(at, end - at));
        int n;
        if (w.size() == 3 && w[1].text == "point" && w[2].text == "match" && number(w[0].text, n)) m.length = n;
        at = end + 1;
    }
    for (std::string_view g : games) {
        gamereader r;
        bool headed = false;
        std::size_t at = g.find('\n');
        at = at == std::string_view::npos ? g.size() : at + 1;   // past " Game N"
        while (at < g.size()) {
            std::size_t end = g.find('\n', at);
            if (end == std::string_view::npos) end = g.size();
            std::string_view l = g.substr(at, end - at);
            at = end + 1;
            std::vector<word> w = words(l);
            if (w.empty() || w[0].text[0] == ';') continue;
            if (!headed) {
                r.heading(l);
                headed = true;
                continue;
            }
            const std::string_view first = w[0].text;
            const bool numbered = first.size() >= 2 && first.back() == ')' &&
                                  std::all_of(first.begin(), first.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
            if (numbered || first == "Wins") r.line(l, numbered);
        }
        r.finish();
        if (r.bad || !headed)
            ++m.unreadable;
        else
            m.games.push_back(r.facts);
    }
    return m;
}

}  // namespace model
