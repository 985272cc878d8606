/*
 * Checks the doubling cube from both sides: the computer's offers through offerdouble and the
 * player's through humandouble. Scripted keys answer the questions, and the tests then read the
 * cube globals, the scores and the text on the fake screen. An accepted double returns to the
 * caller, while a refused one ends the game, scores it and leaves by throwing LeaveGame.
 */
#include <gtest/gtest.h>

#include "game/endgame.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;
using namespace opponent;

using CubeTest = PlayTest;

TEST_F(CubeTest, ComputerOfferAcceptedMovesTheCubeToThePlayer) {
    slat::tone = 1;
    slat::printat(PROMPTCOL, QUESTIONROW, "All ok?  Y/N ");   // the player's last answer
    machine.keys("xy");
    offerdouble();
    EXPECT_EQ(line(23), "") << "the question must stand alone on the prompt rows";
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
    // A cube held by the player, or one already at 256 or more, brings no question from the
    // computer. The double from 128 to 256 further down is the last one that still goes through.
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
        // Without the reset the second pass would start from the first pass's four points and end
        // at 8 instead of 4.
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
    // The computer has 3 x 13 + 9 = 48 pips to go and the player 25 - 1 = 24. The computer has
    // borne nothing off, yet its refusal costs only the old cube value of 8, once.
    position({{13, 3, ME}, {9, 1, ME}, {1, 1, YOU}, {26, 14, YOU}});   // 24 pips behind
    cubevalue = 8;
    cubeowner = YOU;
    machine.key(27);
    EXPECT_THROW(humandouble(), LeaveGame);
    EXPECT_EQ(yourscore, 8);
    EXPECT_EQ(line(22), "You win!");
}
