// The fuzzer's own checks: a broken state must stop it, and a failing run must replay.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "fuzz/fuzzdriver.h"
#include "game/session.h"
#include "model/board.h"

namespace {

// A session as the program holds it, and its board.
game::session s;
model::point* const board = s.match.pos.board;

void startposition() {
    s = game::session{};
    s.match.pos = model::startingposition();
}

TEST(FuzzInvariants, SoundStatesPass) {
    s = game::session{};
    bool armed = false;
    fuzz::checkstate(s, armed, "test");  // the empty board before the first set-up
    EXPECT_FALSE(armed);
    startposition();
    fuzz::checkstate(s, armed, "test");
    EXPECT_TRUE(armed);
    // A hit stone on its own bar and borne-off stones in their own tray are still whole sides.
    board[1] = {1, model::YOU};
    board[0] = {1, model::YOU};
    board[6] = {4, model::ME};
    board[27] = {1, model::ME};
    s.match.cubevalue = 512;
    s.match.pos.tomove = -1;
    fuzz::checkstate(s, armed, "test");
}

// One way to damage a sound state, with the text that the abort must print.
struct brokenstate {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<void()> breakit;
    // EXPECT_DEATH treats this as a regular expression and looks for it anywhere in the error
    // output, so part of the message is enough.
    const char* message;
};

class FuzzInvariantsDeath : public ::testing::TestWithParam<brokenstate> {};

TEST_P(FuzzInvariantsDeath, BrokenStateAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const brokenstate& b = GetParam();
    auto check = [&b] {
        startposition();
        bool armed = false;
        fuzz::checkstate(s, armed, "test");
        b.breakit();
        fuzz::checkstate(s, armed, "test");
    };
    EXPECT_DEATH(check(), b.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuzzInvariantsDeath,
    ::testing::Values(
        brokenstate{"StoneLost", [] { board[6].stones = 4; }, "ME has 14 stones and YOU 15"},
        brokenstate{"StoneMade", [] { board[19].stones = 6; }, "ME has 15 stones and YOU 16"},
        brokenstate{"OwnerWithoutStones", [] { board[3].owner = model::ME; },
                    "point 3 has 0 stones but owner 1"},
        brokenstate{"StonesWithoutOwner",
                    [] {
                        board[6].stones = 4;
                        board[5].stones = 1;
                    },
                    "point 5 has 1 stones but owner 0"},
        brokenstate{"PlayerOnComputersBar",
                    [] {
                        board[1].stones = 1;
                        board[25] = {1, model::YOU};
                    },
                    "computer's bar or tray 25"},
        brokenstate{"ComputerInPlayersTray",
                    [] {
                        board[24].stones = 1;
                        board[26] = {1, model::ME};
                    },
                    "player's bar or tray 26"},
        brokenstate{"TooManyOnAPoint", [] { board[6].stones = 16; }, "point 6 holds 16 stones"},
        brokenstate{"BadOwner", [] { board[6].owner = 3; }, "point 6 has owner 3"},
        brokenstate{"BoardEmptiedAfterSetUp", [] { s.match.pos = model::position{}; },
                    "ME has 0 stones and YOU 0"},
        brokenstate{"CubeNotAPower", [] { s.match.cubevalue = 3; }, "the cube shows 3"},
        brokenstate{"CubeTooHigh", [] { s.match.cubevalue = 1024; }, "the cube shows 1024"},
        brokenstate{"DieOutOfRange", [] { s.match.pos.die2 = 7; }, "out of range"},
        brokenstate{"NoSuchPersona", [] { s.set.persona = 3; }, "persona 3 out of range"}),
    [](const ::testing::TestParamInfo<brokenstate>& info) { return std::string(info.param.name); });

TEST(FuzzInvariantsDeath, PartialBoardBeforeSetUpAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto check = [] {
        s = game::session{};
        board[26] = {15, model::YOU};
        bool armed = false;
        fuzz::checkstate(s, armed, "test");
    };
    EXPECT_DEATH(check(), "before the first set-up, ME has 0 stones and YOU 15");
}

// A generated run, written out and replayed, must go exactly the same way: that is what
// makes a failure found by seed reproducible from its key file.
TEST(FuzzReplay, GeneratedRunReplaysExactly) {
    for (std::uint64_t seed : {3u, 17u, 2024u}) {
        fuzz::runconfig config;
        config.blackwhite = seed == 17;
        config.manualmissing = true;
        fuzz::keysource* gen = fuzz::makegenerator(seed, 3000);
        fuzz::runresult first = fuzz::runprogram(*gen, config);
        // Copied because sourcelog returns a reference and the source is freed on the next line.
        fuzz::keylog log = fuzz::sourcelog(gen);
        fuzz::freesource(gen);
        // Guards against a run that ends almost at once, which would make the comparisons below
        // prove little.
        ASSERT_GT(first.keysread, 100u) << "seed " << seed;

        fuzz::keysource* rep = fuzz::makereplay(log.data(), log.size());
        fuzz::runresult again = fuzz::runprogram(*rep, config);
        // The replay keeps its own log, which must be read before the source is freed.
        EXPECT_EQ(fuzz::sourcelog(rep), log) << "seed " << seed;
        fuzz::freesource(rep);
        EXPECT_EQ(again.keysread, first.keysread) << "seed " << seed;
        EXPECT_EQ(again.quit, first.quit) << "seed " << seed;
        EXPECT_EQ(again.interrupted, first.interrupted) << "seed " << seed;
        EXPECT_EQ(again.screenhash, first.screenhash) << "seed " << seed;
    }
}

// The byte format: interrupt, lone zero and poll prefixes survive the trip into a run.
TEST(FuzzReplay, EscapesKeepTheirMeaning) {
    // N answers nothing yet (no manual question without the file); the menu's keys follow:
    // a key after 50 polls, a lone zero, an interrupt at the menu (the program ends).
    const std::uint8_t bytes[] = {'x', 0, 52, 'X', 0, 1, 0, 0};
    fuzz::runconfig config;
    config.manualmissing = true;
    fuzz::keysource* rep = fuzz::makereplay(bytes, sizeof bytes);
    fuzz::runresult r = fuzz::runprogram(*rep, config);
    // The log must return the prefixes too: 0, 52 stands for 50 failed polls before the X.
    EXPECT_EQ(fuzz::sourcelog(rep), fuzz::keylog(bytes, bytes + sizeof bytes));
    fuzz::freesource(rep);
    EXPECT_TRUE(r.interrupted);
    EXPECT_FALSE(r.quit);
}

TEST(FuzzReplay, QuitEndsTheRunCleanly) {
    const std::uint8_t bytes[] = {' ', 'Q'};
    fuzz::runconfig config;
    config.manualmissing = true;
    // With no extra keys to reach Quit, the run has to end on the two bytes given, which the count
    // of 2 confirms.
    config.windownkeys = 0;
    fuzz::keysource* rep = fuzz::makereplay(bytes, sizeof bytes);
    fuzz::runresult r = fuzz::runprogram(*rep, config);
    fuzz::freesource(rep);
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.keysread, 2u);
}

}  // namespace
