// The game as start-up leaves it: the library in colour mode with entries 10 and 13 copied
// from Normal and Bold, and every game global at its start value.
#pragma once

#include "game/state.h"
#include "support/fixtures.h"

class GameTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        game::resetgame();
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
    }
};
