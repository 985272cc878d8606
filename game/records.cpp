#include "game/records.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/ask.h"
#include "game/keeper.h"
#include "model/matchfile.h"
#include "platform/files.h"
#include "slat/slat.h"

namespace game {

namespace {
// A match file of a lifetime of games against one companion is still far below this.
constexpr std::size_t MAXRECORDBYTES = 64u << 20;
}  // namespace

recordsread readrecords(const std::string& folder) {
    recordsread r;
    std::vector<model::gamefacts> games;
    if (folder.empty()) return r;
    for (const std::string& name : platform::files::listfolder(folder, ".mat")) {
        const platform::files::readback file = platform::files::readwhole(folder + "/" + name, MAXRECORDBYTES);
        if (file.status != platform::files::readback::OK) {
            r.unreadablefiles.push_back(name + " (" + file.error + ")");
            continue;
        }
        model::matchfacts m = model::readmatch(file.bytes);
        ++r.files;
        r.unreadable += m.unreadable;
        for (model::gamefacts& g : m.games) games.push_back(std::move(g));
    }
    r.games = static_cast<long>(games.size());
    r.tallies = model::tallies(games);
    return r;
}

statsanswer stats(const std::string& folder) {
    const recordsread r = readrecords(folder);
    statsanswer a{model::statstable(r.tallies), ""};
    for (const std::string& f : r.unreadablefiles) a.warnings += "dorvale: cannot read " + folder + "/" + f + "\n";
    if (r.unreadable)
        a.warnings += "dorvale: " + std::to_string(r.unreadable) + (r.unreadable == 1 ? " game" : " games") +
                      " in " + folder + " did not read and are not counted\n";
    return a;
}

namespace {

// "7.25": a mean with two decimals, or "-" without any.
std::string mean(long total, long count) {
    if (count == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(total) / static_cast<double>(count));
    return text;
}

}  // namespace

void showstats(session& s) {
    const std::string folder = s.keep.by ? s.keep.by->recordsfolder() : "";
    const recordsread r = readrecords(folder);
    slat::screensave record{};
    std::uint8_t* saved = slat::savescreen(&record);
    slat::framewindow(1, 2, 78, 21);
    slat::writef(" ^\xED" "G^ames won and lost, from the records of %ld game%s\n\n", r.games, r.games == 1 ? "" : "s");
    if (folder.empty()) {
        slat::writef(" No game is recorded in this run (--no-save).\n");
    } else if (r.tallies.empty()) {
        slat::writef(" No game is recorded yet.  They go to %.50s.\n", folder.c_str());
    } else {
        // The three companions fill the window; a records' folder with other opponents in it
        // (files of another program) shows the first three.
        const std::size_t shown = r.tallies.size() < 3 ? r.tallies.size() : 3;
        slat::writef("%72s\n", "Points");
        slat::writef(" %-10s %5s  %5s %4s %4s %4s  %5s %4s %4s %4s  %6s %6s\n", "Against", "Games", "Won", "1", "2", "3",
                     "Lost", "1", "2", "3", "won", "lost");
        for (std::size_t k = 0; k < shown; ++k) {
            const model::tally& t = r.tallies[k];
            slat::writef(" %-10.10s %5ld  %5ld %4ld %4ld %4ld  %5ld %4ld %4ld %4ld  %6ld %6ld\n", t.opponent.c_str(),
                         t.games, t.won[0], t.won[1], t.won[2], t.won[3], t.lost[0], t.lost[1], t.lost[2], t.lost[3],
                         t.pointswon, t.pointslost);
        }
        slat::writef("%21s(1 a single game, 2 a gammon, 3 a backgammon)\n", "");
        slat::writef("\n Doubles     Yours: taken dropped   Theirs: taken dropped\n");
        for (std::size_t k = 0; k < shown; ++k) {
            const model::tally& t = r.tallies[k];
            slat::writef(" %-10.10s %6ld %6ld %7ld %9ld %6ld %7ld\n", t.opponent.c_str(), t.doubled[model::YOU],
                         t.took[model::ME], t.dropped[model::ME], t.doubled[model::ME], t.took[model::YOU],
                         t.dropped[model::YOU]);
        }
        slat::writef("\n Dice        Yours: rolls  a roll   Theirs: rolls  a roll\n");
        for (std::size_t k = 0; k < shown; ++k) {
            const model::tally& t = r.tallies[k];
            slat::writef(" %-10.10s %12ld %7s %15ld %7s\n", t.opponent.c_str(), t.rolls[model::YOU],
                         mean(t.pips[model::YOU], t.rolls[model::YOU]).c_str(), t.rolls[model::ME],
                         mean(t.pips[model::ME], t.rolls[model::ME]).c_str());
        }
        if (r.unreadable) slat::writef("\n %ld game%s did not read and are not counted.\n", r.unreadable, r.unreadable == 1 ? "" : "s");
    }
    // In the page the records cannot be opened where they are: D downloads them, one match
    // file a press, the latest first.
    const std::vector<std::string> files = platform::files::listfolder(folder, ".mat");
    const bool downloads = platform::files::canoffer() && !files.empty();
    slat::cursorto(1, 18);
    slat::writef(downloads ? "(D: your games as a match file, the latest first; any other key goes on)"
                           : "(Hit any key to continue)");
    for (std::size_t next = files.size();;) {
        const int k = slat::upcase(askkey(s, slat::anyclick(ANYKEY)));
        if (!downloads || k != 'D') break;
        next = next == 0 ? files.size() - 1 : next - 1;
        slat::cursorto(1, 17);
        slat::cleareol();
        if (platform::files::offer(folder + "/" + files[next], files[next]))
            slat::writef("Downloaded %.60s", files[next].c_str());
        else
            slat::writef("%.60s could not be read.", files[next].c_str());
    }
    slat::restorescreen(saved, &record);
}

}  // namespace game
