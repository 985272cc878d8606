// The game on the headless screen: a session of the test's own, as a new program has it.
#pragma once

#include "game/session.h"
#include "support/fixtures.h"

class GameTest : public StartedTest {
protected:
    game::session s;
};
