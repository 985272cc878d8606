// The statistics of the games recorded, per opponent: games, wins and losses by kind, points,
// the cube's doubles with their answers, and the dice each side rolled.  Counted from the match
// files (model/matchfile.h), so that a game counts exactly as often as the records hold it.
#pragma once

#include <string>
#include <vector>

#include "model/matchfile.h"

namespace model {

struct tally {
    std::string opponent;       // the first player's name in the records: the companion
    long games = 0;
    long won[4] = {0, 0, 0, 0};    // the player's wins: [0] all, [SINGLE], [GAMMON], [BACKGAMMON]
    long lost[4] = {0, 0, 0, 0};   // the opponent's
    long pointswon = 0, pointslost = 0;
    // By side, ME (the opponent) and YOU (the player): doubles offered, and doubles of the
    // other side taken and dropped.
    long doubled[3] = {0, 0, 0};
    long took[3] = {0, 0, 0};
    long dropped[3] = {0, 0, 0};
    long rolls[3] = {0, 0, 0};   // rolls played, the opening roll its mover's
    long pips[3] = {0, 0, 0};    // their dice added up, each die once
};

// The tallies of the games, one per opponent, in the order of the opponents' names.
std::vector<tally> tallies(const std::vector<gamefacts>& games);

// The tallies as a table for a script: a line of column names, then one line per opponent, the
// columns parted by blanks and lined up; no column is ever empty.
std::string statstable(const std::vector<tally>& t);

}  // namespace model
