#include <gtest/gtest.h>

#include "game/endgame.h"
#include "playsupport.h"

using namespace game;

using CubeTest = PlayTest;

TEST_F(CubeTest, RaceWithBothHomeCountsStonesLeft) {
    // ME 5 stones left, YOU 6; point 6 empty; points 24 and 1 occupied: e = 6, l = 4.
    position({{1, 1, ME}, {5, 4, ME}, {27, 10, ME}, {24, 1, YOU}, {20, 5, YOU}, {26, 9, YOU}});
    ASSERT_EQ(nocontact(), 1);
    EXPECT_EQ(cubeverdict(), 0);
    // The same race the other way round: ME needs less than YOU.
    position({{1, 1, ME}, {27, 14, ME}, {24, 1, YOU}, {20, 5, YOU}, {26, 9, YOU}});
    EXPECT_EQ(cubeverdict(), 1);
}

TEST_F(CubeTest, RaceNearlyOverForThePlayerDeclines) {
    // YOU within 3 pips with 2 stones left, ME far behind.
    position({{5, 2, ME}, {27, 13, ME}, {23, 2, YOU}, {26, 13, YOU}});
    EXPECT_EQ(cubeverdict(), 0);
}

TEST_F(CubeTest, RaceWithAStoneOutsideUsesPipCounts) {
    // ME 10 pips (e = 2*1+1 -> 4), YOU 40 pips (l = 2*5+1-2 -> 10).
    position({{10, 1, ME}, {27, 14, ME}, {17, 5, YOU}, {26, 10, YOU}});
    EXPECT_EQ(cubeverdict(), 1);
    position({{10, 4, ME}, {27, 11, ME}, {23, 1, YOU}, {26, 14, YOU}});
    EXPECT_EQ(cubeverdict(), 0);
}

TEST_F(CubeTest, ContactAcceptsUpToTwentyThreePipsBehind) {
    struct Case {
        const char* name;
        std::vector<Stack> stacks;
        int verdict;
    } cases[] = {
        // YOU 24 pips; ME 47 and 48.
        {"behind23", {{1, 1, YOU}, {13, 3, ME}, {8, 1, ME}}, 1},
        {"behind24", {{1, 1, YOU}, {13, 3, ME}, {9, 1, ME}}, 0},
        // A stone of ME in YOU's home board while YOU is within 11 pips: only 3 behind.
        {"backstone3", {{20, 1, ME}, {14, 1, YOU}, {19, 1, YOU}}, 1},
        {"backstone4", {{20, 1, ME}, {1, 1, ME}, {14, 1, YOU}, {19, 1, YOU}}, 0},
        {"backstone_far_behind", {{20, 3, ME}, {14, 1, YOU}, {19, 1, YOU}}, 0},
        // YOU 12 pips from home: back to the 24-pip rule.
        {"you_twelve_out", {{20, 1, ME}, {1, 1, ME}, {13, 1, YOU}, {19, 1, YOU}}, 1},
    };
    for (const Case& c : cases) {
        for (auto& pt : board) pt.stones = pt.owner = 0;
        for (const Stack& s : c.stacks) board[s.p] = {short(s.n), short(s.side), 0, 0, 0, 0};
        ASSERT_EQ(nocontact(), 0) << c.name;
        EXPECT_EQ(cubeverdict(), c.verdict) << c.name;
        EXPECT_EQ(contactverdict(), c.verdict) << c.name;
    }
}

TEST_F(CubeTest, ComputerOfferAcceptedMovesTheCubeToThePlayer) {
    slat::tone = 1;
    machine.keys("xy");
    offerdouble();
    EXPECT_EQ(cubevalue, 2);
    EXPECT_EQ(cubeowner, YOU);
    EXPECT_EQ(line(22), "I double.  Will you accept the cube at 2 points?");
    EXPECT_EQ(cells(75, 19, 4), "CUBE");
    EXPECT_EQ(cells(75, 20, 5), "[2]  ");
    EXPECT_EQ(cells(37, 11, 5), " BAR ");
    EXPECT_FALSE(machine.tones.empty());
    EXPECT_EQ(machine.pending(), 0u);
}

TEST_F(CubeTest, ComputerStaysSilentWhenItMayNotDouble) {
    struct Case {
        int value, owner;
    } cases[] = {{2, YOU}, {256, 0}, {256, ME}, {512, ME}};
    for (const Case& c : cases) {
        cubevalue = c.value;
        cubeowner = c.owner;
        slat::printat(5, 22, "before");
        offerdouble();   // no key in the script: a question would throw
        EXPECT_EQ(cubevalue, c.value);
        EXPECT_EQ(line(22), "before");
    }
    cubevalue = 128;
    cubeowner = ME;
    machine.key('Y');
    offerdouble();
    EXPECT_EQ(cubevalue, 256);
    EXPECT_EQ(cubeowner, YOU);
}

TEST_F(CubeTest, RefusingTheComputersDoubleScoresTheOldValue) {
    for (int key : {int('n'), 27}) {
        resetgame();
        setcoordinates();
        position({{6, 15, ME}, {1, 15, YOU}});
        cubevalue = 4;
        cubeowner = ME;
        machine.key(key);
        machine.key(27);   // Hit ESC to resume play
        EXPECT_THROW(offerdouble(), LeaveGame);
        EXPECT_EQ(myscore, 4);
        EXPECT_EQ(yourscore, 0);
        EXPECT_EQ(line(22), "I win!");
    }
}

TEST_F(CubeTest, PlayerFacingTheComputersCubeIsTold) {
    slat::tone = 1;
    cubevalue = 2;
    cubeowner = ME;
    humandouble();
    EXPECT_EQ(line(22), "It's MY cube, dummy!");
    EXPECT_EQ(cubevalue, 2);
    EXPECT_FALSE(machine.tones.empty());
}

TEST_F(CubeTest, ComputerAcceptsAndTakesTheCube) {
    setupgame();   // level pips in contact: accept
    for (int owner : {0, YOU}) {
        cubevalue = 2;
        cubeowner = owner;
        humandouble();
        EXPECT_EQ(line(22), "I accept the cube.");
        EXPECT_EQ(cubevalue, 4);
        EXPECT_EQ(cubeowner, ME);
        EXPECT_EQ(cells(75, 2, 4), "CUBE");
        EXPECT_EQ(cells(75, 3, 5), "[4]  ");
        EXPECT_EQ(cells(75, 19, 5), "     ");
    }
}

TEST_F(CubeTest, ComputerRefusesAndThePlayerScoresTheOldValue) {
    position({{13, 3, ME}, {9, 1, ME}, {1, 1, YOU}, {26, 14, YOU}});   // 24 pips behind
    cubevalue = 8;
    cubeowner = YOU;
    machine.key(27);
    EXPECT_THROW(humandouble(), LeaveGame);
    EXPECT_EQ(yourscore, 8);
    EXPECT_EQ(line(22), "You win!");
}
