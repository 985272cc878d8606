// Thousands of whole games of the computer against random legal play: every game ends, and
// no move loses, creates or misplaces a stone.
#include "game/selfplay.h"
#include "support/gamefixture.h"

namespace {

class SelfPlay : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        selfplay::Driver::prepare();
    }
    void soak(unsigned seed, bool permove, int games) {
        selfplay::Driver driver(machine, seed, permove);
        for (int g = 0; g < games; ++g)
            ASSERT_TRUE(driver.playgame(g % 3)) << driver.stats.failure;
        const auto& st = driver.stats;
        EXPECT_EQ(st.games, games);
        EXPECT_EQ(st.mywins + st.yourwins, games);
        // Against random play the computer should win nearly every game.
        EXPECT_GT(st.mywins, games * 8 / 10);
        if (permove) {
            // Enough games go through every kind of call to make the checks mean something.
            EXPECT_GT(st.openings, 0);
            EXPECT_GT(st.retries, 0);
            EXPECT_GT(st.blocks, 0);
        }
    }
};

TEST_F(SelfPlay, EveryMoveIsLegalAndEveryGameEnds) { soak(1, true, 2000); }

TEST_F(SelfPlay, ThroughTheTurnSequence) { soak(2, false, 1000); }

}  // namespace
