// The fuzzer's own checks: a broken state must stop it, and a failing run must replay.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "fuzz/fuzzdriver.h"
#include "game/board.h"
#include "game/cube.h"
#include "game/state.h"

namespace {

void startposition() {
    game::resetgame();
    game::board[1] = {2, game::YOU, 0, 0, 0, 0};
    game::board[12] = {5, game::YOU, 0, 0, 0, 0};
    game::board[17] = {3, game::YOU, 0, 0, 0, 0};
    game::board[19] = {5, game::YOU, 0, 0, 0, 0};
    game::board[24] = {2, game::ME, 0, 0, 0, 0};
    game::board[13] = {5, game::ME, 0, 0, 0, 0};
    game::board[8] = {3, game::ME, 0, 0, 0, 0};
    game::board[6] = {5, game::ME, 0, 0, 0, 0};
}

TEST(FuzzInvariants, SoundStatesPass) {
    game::resetgame();
    bool armed = false;
    fuzz::checkstate(armed, "test");  // the empty board before the first set-up
    EXPECT_FALSE(armed);
    startposition();
    fuzz::checkstate(armed, "test");
    EXPECT_TRUE(armed);
    // A hit stone on its own bar and borne-off stones in their own tray are still whole sides.
    game::board[1] = {1, game::YOU, 0, 0, 0, 0};
    game::board[0] = {1, game::YOU, 0, 0, 0, 0};
    game::board[6] = {4, game::ME, 0, 0, 0, 0};
    game::board[27] = {1, game::ME, 0, 0, 0, 0};
    game::cubevalue = 512;
    game::tomove = -1;
    fuzz::checkstate(armed, "test");
}

struct brokenstate {
    const char* name;
    std::function<void()> breakit;
    const char* message;
};

class FuzzInvariantsDeath : public ::testing::TestWithParam<brokenstate> {};

TEST_P(FuzzInvariantsDeath, BrokenStateAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const brokenstate& b = GetParam();
    auto check = [&b] {
        startposition();
        bool armed = false;
        fuzz::checkstate(armed, "test");
        b.breakit();
        fuzz::checkstate(armed, "test");
    };
    EXPECT_DEATH(check(), b.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuzzInvariantsDeath,
    ::testing::Values(
        brokenstate{"StoneLost", [] { game::board[6].stones = 4; }, "ME has 14 stones and YOU 15"},
        brokenstate{"StoneMade", [] { game::board[19].stones = 6; }, "ME has 15 stones and YOU 16"},
        brokenstate{"OwnerWithoutStones", [] { game::board[3].owner = game::ME; },
                    "point 3 has 0 stones but owner 1"},
        brokenstate{"StonesWithoutOwner",
                    [] {
                        game::board[6].stones = 4;
                        game::board[5].stones = 1;
                    },
                    "point 5 has 1 stones but owner 0"},
        brokenstate{"PlayerOnComputersBar",
                    [] {
                        game::board[1].stones = 1;
                        game::board[25] = {1, game::YOU, 0, 0, 0, 0};
                    },
                    "computer's bar or tray 25"},
        brokenstate{"ComputerInPlayersTray",
                    [] {
                        game::board[24].stones = 1;
                        game::board[26] = {1, game::ME, 0, 0, 0, 0};
                    },
                    "player's bar or tray 26"},
        brokenstate{"TooManyOnAPoint", [] { game::board[6].stones = 16; }, "point 6 holds 16 stones"},
        brokenstate{"BadOwner", [] { game::board[6].owner = 3; }, "point 6 has owner 3"},
        brokenstate{"BoardEmptiedAfterSetUp", [] { game::resetgame(); }, "ME has 0 stones and YOU 0"},
        brokenstate{"CubeNotAPower", [] { game::cubevalue = 3; }, "the cube shows 3"},
        brokenstate{"CubeTooHigh", [] { game::cubevalue = 1024; }, "the cube shows 1024"},
        brokenstate{"DieOutOfRange", [] { game::die2 = 7; }, "out of range"},
        brokenstate{"PromptUnterminated", [] { std::memset(game::promptbuf, 'x', game::PROMPTBYTES); },
                    "promptbuf is not terminated"}),
    [](const ::testing::TestParamInfo<brokenstate>& info) { return std::string(info.param.name); });

TEST(FuzzInvariantsDeath, PartialBoardBeforeSetUpAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto check = [] {
        game::resetgame();
        game::board[26] = {15, game::YOU, 0, 0, 0, 0};
        bool armed = false;
        fuzz::checkstate(armed, "test");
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
        fuzz::keylog log = fuzz::sourcelog(gen);
        fuzz::freesource(gen);
        ASSERT_GT(first.keysread, 100u) << "seed " << seed;

        fuzz::keysource* rep = fuzz::makereplay(log.data(), log.size());
        fuzz::runresult again = fuzz::runprogram(*rep, config);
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
    EXPECT_EQ(fuzz::sourcelog(rep), fuzz::keylog(bytes, bytes + sizeof bytes));
    fuzz::freesource(rep);
    EXPECT_TRUE(r.interrupted);
    EXPECT_FALSE(r.quit);
}

TEST(FuzzReplay, QuitEndsTheRunCleanly) {
    const std::uint8_t bytes[] = {' ', 'Q'};
    fuzz::runconfig config;
    config.manualmissing = true;
    config.windownkeys = 0;
    fuzz::keysource* rep = fuzz::makereplay(bytes, sizeof bytes);
    fuzz::runresult r = fuzz::runprogram(*rep, config);
    fuzz::freesource(rep);
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.keysread, 2u);
}

}  // namespace
