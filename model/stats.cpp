#include "model/stats.h"

#include <algorithm>
#include <map>

#include "model/position.h"

namespace model {

std::vector<tally> tallies(const std::vector<gamefacts>& games) {
    std::map<std::string, tally> by;
    for (const gamefacts& g : games) {
        if (g.winner != ME && g.winner != YOU) continue;
        tally& t = by[g.names[ME]];
        t.opponent = g.names[ME];
        ++t.games;
        const int kind = g.kind >= 1 && g.kind <= 3 ? g.kind : 1;
        if (g.winner == YOU) {
            ++t.won[0];
            ++t.won[kind];
            t.pointswon += g.points;
        } else {
            ++t.lost[0];
            ++t.lost[kind];
            t.pointslost += g.points;
        }
        for (int side : {ME, YOU}) {
            t.doubled[side] += g.doubles[side];
            t.took[side] += g.takes[side];
            t.dropped[side] += g.drops[side];
            t.rolls[side] += g.rolls[side];
            t.pips[side] += g.pips[side];
        }
    }
    std::vector<tally> out;
    for (auto& [name, t] : by) out.push_back(t);
    return out;
}

std::string statstable(const std::vector<tally>& t) {
    static const char* const HEADS[] = {
        "opponent",   "games",       "won",         "lost",        "wonsingle", "wongammon",
        "wonbackgammon", "lostsingle", "lostgammon", "lostbackgammon", "pointswon", "pointslost",
        "youdoubled", "theytook",    "theydropped", "theydoubled", "youtook",   "youdropped",
        "yourrolls",  "yourdice",    "theirrolls",  "theirdice"};
    constexpr int COLUMNS = sizeof HEADS / sizeof HEADS[0];
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back(std::begin(HEADS), std::end(HEADS));
    for (const tally& x : t) {
        // A name with blanks would split its column: they become underscores.
        std::string name = x.opponent.empty() ? "-" : x.opponent;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '\t', '_');
        const long numbers[] = {x.games,       x.won[0],      x.lost[0],      x.won[1],      x.won[2],
                                x.won[3],      x.lost[1],     x.lost[2],      x.lost[3],     x.pointswon,
                                x.pointslost,  x.doubled[YOU], x.took[ME],    x.dropped[ME], x.doubled[ME],
                                x.took[YOU],   x.dropped[YOU], x.rolls[YOU],  x.pips[YOU],   x.rolls[ME],
                                x.pips[ME]};
        std::vector<std::string> row{name};
        for (long n : numbers) row.push_back(std::to_string(n));
        rows.push_back(row);
    }
    std::size_t width[COLUMNS] = {};
    for (const auto& row : rows)
        for (int c = 0; c < COLUMNS; ++c) width[c] = std::max(width[c], row[c].size());
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (int c = 0; c < COLUMNS; ++c) {
            // The names to the left, the numbers to the right of their columns.
            const std::string pad(width[c] - row[c].size(), ' ');
            line += c == 0 ? row[c] + pad : pad + row[c];
            if (c + 1 < COLUMNS) line += "  ";
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace model
