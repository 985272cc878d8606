// The records read back: the statistics of every game in the match files of the records'
// folder, for --stats and for the G command at the menu.
#pragma once

#include <string>
#include <vector>

#include "game/session.h"
#include "model/stats.h"

namespace game {

struct recordsread {
    std::vector<model::tally> tallies;
    int files = 0;          // match files read
    long games = 0;         // games counted
    long unreadable = 0;    // games left out: they did not read as a whole game
    std::vector<std::string> unreadablefiles;   // files that could not be read at all
};
// Every match file (*.mat) of the folder.
recordsread readrecords(const std::string& folder);

// --stats: the table on standard output; what could not be read, named on standard error.
// Both texts, for main() to write.
struct statsanswer {
    std::string table, warnings;
};
statsanswer stats(const std::string& folder);

// The G command: the statistics in a window over the board until a key, the board then as it
// was.
void showstats(session& s);

}  // namespace game
