// The session kept between runs: its text read back as it was written, every way a save can
// be unusable refused with its line and kept aside, and the program's start-up going on with a
// saved game exactly where it stood, the dice included.
#include "game/saves.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/menu.h"
#include "game/shell.h"
#include "model/board.h"
#include "model/matchfile.h"
#include "model/matchplay.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "slat/slat.h"
#include "replay/keyscript.h"
#include "support/keyscreens.h"
#include "support/tempfolder.h"

namespace {

using game::filekeeper;
using game::session;
using testsupport::names;
using testsupport::readfile;
using testsupport::tempfolder;
using testsupport::writefile;

// What a save keeps of a session: not the turn half played, nor the menu line, nor the games
// before the current one (those are in the records).
session askept(session s) {
    s.turn = {};
    s.secondmenu = 0;
    std::size_t from = 0;
    for (std::size_t k = 0; k < s.record.size(); ++k)
        if (s.record[k].kind == model::eventkind::NEWGAME) from = k;
    s.record.erase(s.record.begin(), s.record.begin() + static_cast<long>(from));
    return s;
}

// The program on a headless machine of its own, from the manual question to where the keys run
// out (the run then ends as a killed one would) or to Quit.  The manual is missing, so its
// notice comes instead of its question.
class Runs : public ::testing::Test {
protected:
    tempfolder home;
    std::string statedir = home / "state", datadir = home / "data";

    // The screen as the run left it, and as it was at each key read.
    struct screens {
        std::string last;
        std::vector<std::string> atkeys;
        bool shown(const std::string& text) const {
            for (const std::string& s : atkeys)
                if (s.find(text) != std::string::npos) return true;
            return false;
        }
    };
    using KeyScreens = testsupport::keyscreens;
    screens run(const std::string& keys, const game::options& chosen = {}) {
        KeyScreens machine;
        platform::install(&machine, &machine);
        slat::resetlibrary();
        machine.keys(keys);
        filekeeper keeper(statedir, datadir);
        screens out{startup(keeper, chosen), machine.seen};
        slat::resetlibrary();
        platform::install(nullptr, nullptr);
        return out;
    }
    // What runprogram does, but with the screen's block given back when the keys run out; the
    // screen as the game left it.
    static std::string startup(filekeeper& keeper, const game::options& chosen = {}) {
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
        slat::screensave record{};
        std::uint8_t* block = slat::savescreen(&record);
        try {
            game::offermanual("/nonexistent/dorvale6.doc");
            session s;
            model::newmatch(s.match, chosen.match);
            const bool resumed = game::opensession(s, &keeper);
            game::commandmenu(s, resumed ? game::opening::RESUMED : game::opening::FRESH);
        } catch (const platform::ScriptExhausted&) {
        }
        const std::string screen = static_cast<platform::Headless&>(platform::console()).text();
        slat::restorescreen(block, &record);
        return screen;
    }
    std::string savebytes() const { return readfile(statedir + "/session"); }
    std::optional<session> saved() const {
        std::string why;
        return game::readsave(savebytes(), why);
    }
    static std::string rows(const std::string& screen, int from, int to) {
        std::string out;
        std::size_t at = 0;
        for (int r = 0; r <= to && at != std::string::npos; ++r) {
            std::size_t end = screen.find('\n', at);
            if (r >= from) out += screen.substr(at, end - at) + "\n";
            at = end == std::string::npos ? end : end + 1;
        }
        return out;
    }
};

// Typed dice, DRAVELIN, the player first: 3-1 played 8/5 6/5, then the computer's 6-4.
const std::string OPENING = "U" "P" "x" "d" "m" " 31y" "8\r5\r" "6\r5\r" "y" "64y";

TEST_F(Runs, TheTextReadsBackAsTheSessionWas) {
    // Sessions at the moments they are kept: mid-turn, at the menu after Esc, with every
    // setting switched, with a position arranged, in a match, after a game.
    const std::string scripts[] = {
        OPENING + " 52y" "13\r",
        OPENING + "\x1b",
        "TCSRXUV\xbe",
        "A" "13\r" "BAR\r" "1\r" "13\r" "\x1b",
        "M" "5\r" + OPENING,
        "UPxdm" " 11y" "Q",
    };
    for (const std::string& keys : scripts) {
        platform::Headless machine(platform::MODECOLOUR);
        platform::install(&machine, &machine);
        slat::resetlibrary();
        slat::initscreen(3);
        machine.keys(keys);
        session s;
        try {
            game::commandmenu(s);
        } catch (const platform::ScriptExhausted&) {
        }
        s.set.colourschosen = true;
        s.set.colours[2] = 0x4E;
        s.records = {"2026-01-04-123005-DRAVELIN.mat", 3, 0, 5, 2, 1};
        s.coaching = {0.1234567890123, 17};
        const std::string text = game::savetext(s);
        std::string why;
        std::optional<session> back = game::readsave(text, why);
        ASSERT_TRUE(back) << keys << ": " << why << "\n" << text;
        EXPECT_TRUE(*back == askept(s)) << keys << "\n" << text << "\nread back as\n" << game::savetext(*back);
        EXPECT_EQ(game::savetext(*back), text) << keys;
        slat::resetlibrary();
        platform::install(nullptr, nullptr);
    }
}

// The check sum of a save's last line, as the game works it out (CRC-32).
std::uint32_t crc(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A save's text with one change, its check sum made to agree again: what a program that got a
// field wrong would have written.
std::string resummed(session s, void (*change)(session&)) {
    change(s);
    return game::savetext(s);
}

TEST_F(Runs, ASaveOfTheFirstLayoutStillReads) {
    // Before the coach's setting and count were kept.
    const std::string text =
        "dorvale session 1\n"
        "settings 2 0 1 0 1 0 0 1 0 0 0 0 0\n"
        "match 2 1 1 3 4 0 0 0\n"
        "position 2 3 5 0 -2 0 0 0 0 5 0 3 0 0 0 -5 5 0 0 0 -3 0 -5 0 0 0 0 2 0 0 0\n"
        "random 0 32" + [] {
            std::string t;
            for (int k = 0; k < 55; ++k) t += " " + std::to_string(k * 7);
            return t;
        }() + "\n"
        "play 1 1 0 0\n"
        "records - 0 -1 0 0 0\n"
        "events 2\n"
        "NEWGAME 0 0 0\n"
        "ROLL 2 3 5\n";
    char sum[32];
    std::snprintf(sum, sizeof sum, "end %08x\n", crc(text));
    std::string why;
    std::optional<session> s = game::readsave(text + sum, why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(s->set.persona, 2);
    EXPECT_EQ(s->set.coach, 0);
    EXPECT_EQ(s->match.cubevalue, 2);
    EXPECT_EQ(s->step, game::phase::MOVE);
    EXPECT_EQ(s->record.size(), 2u);
}

TEST_F(Runs, AnUnusableSaveIsToldInALineAndKeptAside) {
    session good;
    good.set.persona = 2;
    good.match.pos = model::startingposition();
    good.gameon = 1;
    const std::string text = game::savetext(good);
    std::string randombytes;
    std::mt19937 rng(7);
    for (int k = 0; k < 300; ++k) randombytes += static_cast<char>(rng());
    std::string version = text;
    version[16] = '3';
    std::string flipped = text;
    flipped[text.find("match ") + 6] = '2';
    struct damage {
        const char* what;
        std::string bytes;   // the file's contents; "(folder)" makes a folder of that name
        const char* reason;
    } cases[] = {
        {"cut in half", text.substr(0, text.size() / 2), "it is cut short"},
        {"without its last line end", text.substr(0, text.size() - 1), "it is cut short"},
        {"cut before the check sum", text.substr(0, text.rfind("end ")), "it is cut short"},
        {"empty", "", "it is empty"},
        {"random bytes", randombytes, "it is not a Dorvale save"},
        {"another version", version, "it was saved by another version of Dorvale"},
        {"a changed byte", flipped, "it is damaged (its check sum does not agree)"},
        {"sixteen stones", resummed(good, [](session& s) { s.match.pos.board[13].stones = 16; }),
         "it is damaged (the position)"},
        {"a stone on the other's bar", resummed(good, [](session& s) { s.match.pos.board[0] = {1, 1}; }),
         "it is damaged (the position)"},
        {"no such opponent", resummed(good, [](session& s) { s.set.persona = 3; }), "it is damaged (the settings)"},
        {"a cube of 3", resummed(good, [](session& s) { s.match.cubevalue = 3; }),
         "it is damaged (the cube or the score)"},
        {"a match file outside its folder",
         resummed(good, [](session& s) { s.records.file = "../../.bashrc"; }), "it is damaged (the records)"},
        {"a move to play without dice",
         resummed(good, [](session& s) { s.step = game::phase::MOVE; s.match.pos.tomove = 2; }),
         "it is damaged (where play stands)"},
        {"a folder", "(folder)", "it is a folder"},
    };
    for (const damage& c : cases) {
        tempfolder t;
        const std::string path = t / "session";
        if (c.bytes == "(folder)")
            mkdir(path.c_str(), 0755);
        else
            writefile(path, c.bytes);
        filekeeper keeper(t.path, t / "data");
        filekeeper::found f = keeper.load();
        EXPECT_FALSE(f.saved) << c.what;
        EXPECT_NE(f.notice.find(std::string("could not be read (") + c.reason + ")"), std::string::npos)
            << c.what << ": " << f.notice;
        EXPECT_NE(f.notice.find("a new game starts"), std::string::npos) << c.what << ": " << f.notice;
        const std::vector<std::string> left = names(t.path);
        ASSERT_EQ(left.size(), 1u) << c.what;
        EXPECT_EQ(left[0].rfind("session.damaged-", 0), 0u) << left[0];
        EXPECT_NE(f.notice.find(t / left[0]), std::string::npos) << f.notice;
        if (c.bytes != "(folder)") {
            EXPECT_EQ(readfile(t / left[0]), c.bytes) << c.what;
        }
        // The game starts afresh, and its save goes where the damaged one was.
        keeper.save(good);
        std::string why;
        EXPECT_TRUE(game::readsave(readfile(path), why)) << c.what << ": " << why;
    }
}

TEST_F(Runs, ASaveThatCanBeNeitherReadNorMovedIsNeverWrittenOver) {
    tempfolder t;
    const std::string path = t / "session";
    writefile(path, "dorvale session 1\nsettings");
    chmod(t.path.c_str(), 0555);
    EXPECT_TRUE(testsupport::asplainuser([&] {
        filekeeper keeper(t.path, t / "data");
        filekeeper::found f = keeper.load();
        session s;
        s.set.persona = 1;
        keeper.save(s);
        return !f.saved && f.notice.find("it stays as it is, and this game is not saved") != std::string::npos &&
               readfile(path) == "dorvale session 1\nsettings";
    }));
    chmod(t.path.c_str(), 0777);
    chmod(path.c_str(), 0);
    EXPECT_TRUE(testsupport::asplainuser([&] {
        filekeeper keeper(t.path, t / "data");
        filekeeper::found f = keeper.load();
        return !f.saved && f.notice.find(std::string("(") + std::strerror(EACCES) + ")") != std::string::npos &&
               f.notice.find("kept as") != std::string::npos;
    }));
}

TEST_F(Runs, YesGoesOnWhereTheGameStood) {
    const std::string first = run(OPENING).last;
    std::optional<session> kept = saved();
    ASSERT_TRUE(kept) << savebytes();
    EXPECT_EQ(kept->step, game::phase::ROLL);
    EXPECT_EQ(kept->match.pos.tomove, model::YOU);

    // The question, after the notice of the missing manual; the board, the cube and the score
    // come back, and the player's roll prompt with them.
    const screens second = run("y");
    EXPECT_TRUE(second.shown("Go on with your game against DRAVELIN (You 0, Me 0)? ")) << second.atkeys[0];
    EXPECT_EQ(rows(second.last, 0, 10) + rows(second.last, 12, 20), rows(first, 0, 10) + rows(first, 12, 20))
        << second.last;
    EXPECT_NE(rows(second.last, 23, 23).find("You Roll:"), std::string::npos) << second.last;

    // Half a turn played, then the run ends: the turn starts again from its roll, 5-2.
    run("y" " 52y" "13\r8\r");
    EXPECT_EQ(saved()->step, game::phase::MOVE);
    const std::string again = run("y").last;
    EXPECT_NE(rows(again, 22, 22).find("have [5] [2] left"), std::string::npos) << again;
    EXPECT_NE(rows(again, 11, 11).find("Your Roll> [2] [5]"), std::string::npos) << again;
    EXPECT_EQ(rows(again, 0, 10) + rows(again, 12, 20), rows(second.last, 0, 10) + rows(second.last, 12, 20))
        << again;
}

TEST_F(Runs, TheCompanionChosenIsKeptBeforeTheFirstRoll) {
    run("U" "P" "x" "k");   // the run ends at the whose-turn question
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->set.persona, 2);
    EXPECT_TRUE(run("n").shown("Go on with your game against KORBUL (You 0, Me 0)? "));
}

TEST_F(Runs, NoStartsAfreshAndQuitKeepsTheSession) {
    run(OPENING);
    const screens fresh = run("n" "\x1b");
    EXPECT_TRUE(fresh.shown("Go on with your game against DRAVELIN (You 0, Me 0)? ")) << fresh.last;
    EXPECT_NE(fresh.last.find("Select:"), std::string::npos) << fresh.last;
    // The fresh session is the one kept now: no opponent, so nothing to offer next time.
    EXPECT_EQ(saved()->set.persona, opponent::NOPERSONA);
    const screens third = run("T" "Q");
    EXPECT_FALSE(third.shown("Go on with")) << third.atkeys[0];
    EXPECT_EQ(saved()->set.tone, 0) << "Quit keeps the session as it stood";
}

TEST_F(Runs, AResumedGameRollsTheDiceItWouldHaveRolled) {
    // The program's own dice: the same keys, each after the same wait, once straight through
    // and once with the run ended at the roll prompt and resumed, leave the same game.
    auto start = [](platform::Headless& m) {
        for (int k : {'P', ' ', 'd'}) m.key(k, 3);
    };
    auto rest = [](platform::Headless& m) {
        m.key(' ', 41);   // the player's roll, from where the run was ended
    };
    auto program = [](const std::string& folder, const std::function<void(platform::Headless&)>& keys) {
        platform::Headless machine(platform::MODECOLOUR);
        platform::install(&machine, &machine);
        slat::resetlibrary();
        keys(machine);
        filekeeper keeper(folder + "/state", folder + "/data");
        startup(keeper);
        slat::resetlibrary();
        platform::install(nullptr, nullptr);
        return readfile(folder + "/state/session");
    };
    tempfolder straight, stopped;
    const std::string whole = program(straight.path, [&](platform::Headless& m) {
        start(m);
        rest(m);
    });
    const std::string before = program(stopped.path, start);
    std::string why;
    ASSERT_EQ(game::readsave(before, why)->step, game::phase::ROLL) << before;
    const std::string resumed = program(stopped.path, [&](platform::Headless& m) {
        m.key('y');
        rest(m);
    });
    EXPECT_NE(resumed, before) << "the player rolled";
    EXPECT_EQ(resumed, whole);
}

// Notes the message row at every pause: the notice that the game cannot be saved pauses there.
class PauseRecorder : public platform::Headless {
public:
    PauseRecorder() : platform::Headless(platform::MODECOLOUR) {}
    void sleepms(long ms) override {
        pauses.push_back(row(22));
        platform::Headless::sleepms(ms);
    }
    std::vector<std::string> pauses;
};

TEST_F(Runs, ADiskThatTakesNothingIsToldOnceAndPlayGoesOn) {
    writefile(home / "state", "a file where the folder should be");
    PauseRecorder machine;
    platform::install(&machine, &machine);
    slat::resetlibrary();
    machine.keys(OPENING + " 52y" "13\r8\r" "13\r11\r" "y" "31y" "\x1b" "Q");
    filekeeper keeper(home / "state/dorvale", datadir);
    game::runprogram(1, "/nonexistent/dorvale6.doc", {}, &keeper);
    int told = 0;
    bool shown = false;   // a pause of several seconds is several sleeps
    for (const std::string& r : machine.pauses) {
        const bool now = r.find("The game cannot be saved (not a folder") != std::string::npos;
        told += now && !shown;
        shown = now;
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(machine.pending(), 0u) << "every key was played";
    slat::resetlibrary();
    platform::install(nullptr, nullptr);
}

TEST_F(Runs, EachGameGoesToTheMatchFileOnceAsItEnds) {
    // The whole game of the replay, played with the keeper: at its end, its file.
    std::vector<keyscript::Key> keys;
    std::string error;
    const char* source = std::getenv("DORVALE_SOURCE_DIR");
    ASSERT_TRUE(keyscript::parsescript(std::string(source ? source : ".") + "/tests/replay/wholegame.keys", keys, error))
        << error;
    platform::Headless machine(platform::MODECOLOUR);
    keyscript::give(machine, keys);
    platform::install(&machine, &machine);
    slat::resetlibrary();
    slat::initscreen(3);
    filekeeper keeper(statedir, datadir);
    keeper.player = "ann";
    session s;
    s.keep.by = &keeper;
    try {
        game::commandmenu(s);
    } catch (const platform::ScriptExhausted&) {
    }
    slat::resetlibrary();
    platform::install(nullptr, nullptr);
    ASSERT_EQ(s.record.back().kind, model::eventkind::WIN);
    const std::vector<std::string> files = platform::files::listfolder(datadir, ".mat");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], s.records.file);
    EXPECT_NE(files[0].find("-DRAVELIN.mat"), std::string::npos);
    const std::string path = datadir + "/" + files[0];
    const std::string once = readfile(path);
    const model::matchfacts m = model::readmatch(once);
    ASSERT_EQ(m.games.size(), 1u);
    EXPECT_EQ(m.games[0].names[model::YOU], "ann");
    EXPECT_EQ(m.games[0].winner, model::YOU);
    EXPECT_EQ(m.games[0].points, 1);
    // What the save says of the records goes with the game: the session was kept after it.
    EXPECT_EQ(saved()->records, s.records);
    EXPECT_EQ(s.records.games, 1);

    // A run that ended after the file was written and before the save came back to the game
    // and finished it again: it is the same game, written over its first writing.
    session again = s;
    again.records.games = 0;
    again.records.yourscore = 0;
    keeper.gameover(again, 0, 0);
    EXPECT_EQ(again.records, s.records);
    EXPECT_EQ(readfile(path), once);

    // The next game goes on in the file, from the score the last one left; after Zero, or
    // against another opponent, a file of its own.
    session next = s;
    keeper.gameover(next, 0, 1);
    EXPECT_EQ(model::readmatch(readfile(path)).games.size(), 2u);
    EXPECT_EQ(next.records.games, 2);
    EXPECT_NE(readfile(path).find(" Game 2\n DRAVELIN : 0                   ann : 1\n"), std::string::npos);
    session zeroed = next;
    keeper.gameover(zeroed, 0, 0);
    session other = next;
    other.set.persona = 2;
    keeper.gameover(other, 0, 1);
    const std::vector<std::string> now = platform::files::listfolder(datadir, ".mat");
    EXPECT_EQ(now.size(), 3u);
    EXPECT_EQ(model::readmatch(readfile(path)).games.size(), 2u) << "the first file is as it was";
    EXPECT_NE(other.records.file.find("-KORBUL"), std::string::npos);
    EXPECT_EQ(zeroed.records.games, 1);
}

}  // namespace
