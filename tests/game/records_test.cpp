// The records read back and the IDs: --stats over a folder of match files, the G window over
// the board, the I command's IDs, a position ID typed in Arrange and given with --position.
#include "game/records.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "display/render.h"
#include "game/arrange.h"
#include "game/menu.h"
#include "game/options.h"
#include "game/saves.h"
#include "game/shell.h"
#include "game/table.h"
#include "model/board.h"
#include "model/matchfile.h"
#include "model/positionid.h"
#include "model/score.h"
#include "platform/headless.h"
#include "slat/slat.h"
#include "support/keyscreens.h"
#include "support/tempfolder.h"

namespace {

using namespace model;

std::vector<std::string> wordsof(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = line.find(' ', at);
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}
using testsupport::tempfolder;
using testsupport::writefile;

// The player's 3-1 from the start, then a drop of the computer's double: a game of one point
// for the computer.
const record DROPPED = {{eventkind::NEWGAME},       {eventkind::ROLL, YOU, 1, 3}, {eventkind::MOVE, YOU, 17, 20},
                        {eventkind::MOVE, YOU, 19, 20}, {eventkind::DOUBLE, ME, 2},  {eventkind::DROP, YOU},
                        {eventkind::WIN, ME, 1, SINGLE}};
// The computer's 6-5 run, then the player gives up a gammon on a cube of one.
const record RESIGNED = {{eventkind::NEWGAME},        {eventkind::ROLL, ME, 5, 6}, {eventkind::MOVE, ME, 24, 13},
                         {eventkind::RESIGN, YOU},      {eventkind::WIN, ME, 3, BACKGAMMON}};

TEST(Records, StatsCountEveryGameOfEveryFileOnce) {
    tempfolder t;
    writefile(t / "2026-01-01-100000-KORBUL.mat", matchopening(0, "KORBUL", "ann", "2026.01.01", "10.00") +
                                                      gametext(DROPPED, 1, "KORBUL", "ann", 0, 0) +
                                                      gametext(RESIGNED, 2, "KORBUL", "ann", 1, 0));
    writefile(t / "2026-01-02-100000-NESSALY.mat", matchopening(0, "NESSALY", "ann", "2026.01.02", "10.00") +
                                                       gametext(DROPPED, 1, "NESSALY", "ann", 0, 0) +
                                                       " Game 2\n NESSALY : 1    ann : 0\n  1) 31: 8/5 6/9\n");
    writefile(t / "notes.txt", gametext(DROPPED, 1, "KORBUL", "ann", 0, 0));
    const game::statsanswer a = game::stats(t.path);
    EXPECT_EQ(a.warnings, "dorvale: 1 game in " + t.path + " did not read and are not counted\n");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < a.table.size();) {
        std::size_t end = a.table.find('\n', at);
        lines.push_back(a.table.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << a.table;
    //                        games won lost ws wg wb ls lg lb pw pl yd tt td td yt yd yr ydc tr tdc
    EXPECT_EQ(lines[1], "KORBUL        2    0     2          0          0              0           1           0               1          0           4           0         0            0            1        0           1          1         4           1         11");
    EXPECT_EQ(wordsof(lines[2]).at(1), "1") << "one game of two read";
    EXPECT_EQ(game::stats(t / "none").table.find('\n'), a.table.find('\n')) << "no folder: the headings alone";
}

// The program's menu on the headless machine, the screen noted at every key read.
class MenuRun : public ::testing::Test {
protected:
    using KeyScreens = testsupport::keyscreens;
    KeyScreens machine;
    game::session s;

    void SetUp() override {
        platform::install(&machine, &machine);
        slat::resetlibrary();
        slat::initscreen(3);
    }
    void TearDown() override {
        slat::resetlibrary();
        platform::install(nullptr, nullptr);
    }
    void run(const std::string& keys) {
        machine.keys(keys);
        try {
            game::commandmenu(s);
        } catch (const platform::ScriptExhausted&) {
        }
    }
    static std::string row(const std::string& screen, int r) {
        std::size_t at = 0;
        for (int k = 0; k < r; ++k) at = screen.find('\n', at) + 1;
        return screen.substr(at, screen.find('\n', at) - at);
    }
};

TEST_F(MenuRun, IShowsTheIdsUntilAKey) {
    run("I" "x" "I");
    // At the key after I: the IDs on the message row, the menu under them.
    const std::string& shown = machine.seen[1];
    EXPECT_NE(row(shown, 22).find("Position ID: 4HPwATDgc/ABMA  Match ID: cAkAAAAAAAAA"), std::string::npos) << shown;
    EXPECT_NE(row(shown, 23).find("Select:  Play"), std::string::npos) << "I does not switch the menu line";
    EXPECT_EQ(row(machine.seen[2], 22).find("Position ID"), std::string::npos) << "the key took it away";
    EXPECT_NE(row(machine.seen[2], 23).find("Select:  Play"), std::string::npos) << "and was no command";
}

TEST_F(MenuRun, ArrangeTakesAPositionIdAndRefusesWhatIsNone) {
    // Bars and borne-off stones: two stones of each side on the bar, one of the computer's off.
    const std::string id = "sHPCATDgc/ABMA";
    std::string why;
    const std::optional<position> want = game::positionofid(id, why);
    ASSERT_TRUE(want) << why;
    run("A" "id\r" + id + "\r" "ID\r" "4HPwATDgc/AB\r" "\x1b");
    for (int p = 0; p < POINTS; ++p) EXPECT_EQ(s.match.pos.board[p], want->board[p]) << "place " << p;
    EXPECT_EQ(s.match.pos.tomove, -1) << "the next Play asks whose turn it is";
    bool refused = false;
    for (const std::string& screen : machine.seen)
        refused |= row(screen, 22).find("That is no position ID: a position ID has 14 characters.") != std::string::npos;
    EXPECT_TRUE(refused);
    // With a match ID the side on roll is the one it names: the stones are read for it.
    std::optional<position> mine = game::positionofid(" 4HPwATDgc/ABMA:cAkAAAAAAAAA ", why);
    ASSERT_TRUE(mine) << why;
    EXPECT_EQ(mine->board[model::YOUBAR].stones, 0);
    EXPECT_FALSE(game::positionofid("4HPwATDgc/ABMA:cAkA", why));
    EXPECT_EQ(why, "a match ID has 12 characters");
}

TEST_F(MenuRun, PositionOnTheCommandLineStartsArranged) {
    const char* good[] = {"dorvale", "--position", "sHPCATDgc/ABMA"};
    game::parsed p = game::parseoptions(3, good);
    ASSERT_EQ(p.error, "");
    const char* bad[] = {"dorvale", "--position=4HPwATDgc/ABM"};
    EXPECT_EQ(game::parseoptions(2, bad).error, "--position: a position ID has 14 characters");
    const char* badchar[] = {"dorvale", "--position", "4HPwATDgc/AB!A"};
    EXPECT_EQ(game::parseoptions(3, badchar).error, "--position: not a position ID: a character outside its alphabet");

    machine.keys("Q");
    game::runprogram(1, "/nonexistent/dorvale6.doc", p.chosen);
    std::string why;
    const position want = *game::positionofid("sHPCATDgc/ABMA", why);
    // The menu's board is the position's, before the first Play.
    const std::string& atmenu = machine.seen[0];
    EXPECT_NE(row(atmenu, 23).find("Select:"), std::string::npos) << atmenu;
    slat::resetlibrary();
    platform::Headless drawn(platform::MODECOLOUR);
    platform::install(&drawn, &drawn);
    slat::initscreen(3);
    game::session shown;
    shown.match.pos = want;
    display::drawframe("");
    game::redrawboard(shown);
    EXPECT_EQ(row(atmenu, 6), row(drawn.text(), 6));
    EXPECT_EQ(row(atmenu, 17), row(drawn.text(), 17));
    platform::install(&machine, &machine);
}

TEST_F(MenuRun, GShowsTheRecordsAndGivesTheBoardBack) {
    tempfolder t;
    mkdir((t / "data").c_str(), 0755);
    writefile(t / "data/2026-01-01-100000-KORBUL.mat", matchopening(0, "KORBUL", "ann", "2026.01.01", "10.00") +
                                                           gametext(DROPPED, 1, "KORBUL", "ann", 0, 0) +
                                                           gametext(RESIGNED, 2, "KORBUL", "ann", 1, 0));
    game::filekeeper keeper(t / "state", t / "data");
    s.keep.by = &keeper;
    run("G" " " "x");
    const std::string& window = machine.seen[1];
    EXPECT_NE(row(window, 2).find("Games won and lost, from the records of 2 games"), std::string::npos) << window;
    using words = std::vector<std::string>;
    EXPECT_EQ(wordsof(row(window, 6)), (words{"║", "KORBUL", "2", "0", "0", "0", "0", "2", "1", "0", "1", "0", "4", "║"}))
        << window;
    EXPECT_EQ(wordsof(row(window, 10)), (words{"║", "KORBUL", "0", "0", "0", "1", "0", "1", "║"})) << window;
    EXPECT_EQ(wordsof(row(window, 13)), (words{"║", "KORBUL", "1", "4.00", "1", "11.00", "║"})) << window;
    // The board is back as it was before G.
    ASSERT_EQ(machine.seen.size(), 3u);
    EXPECT_EQ(machine.seen[2], machine.seen[0]);

    game::session none;
    s = none;
    machine.seen.clear();
    run("G" " ");
    ASSERT_EQ(machine.seen.size(), 2u);
    EXPECT_NE(row(machine.seen[1], 4).find("No game is recorded in this run (--no-save)."), std::string::npos)
        << machine.seen[1];
}

}  // namespace
