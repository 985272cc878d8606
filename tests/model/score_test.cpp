// What a win is worth: single, gammon or backgammon by the loser's tray and rearmost stone, and
// the running score.
#include <ostream>
#include <string>

#include "model/match.h"
#include "model/score.h"
#include "modelfixture.h"

namespace {

using namespace model;

// far is the loser's furthest distance as the win hook gets it, or 0 when the game ends by a
// refused double.
struct KindCase {
    const char* name;
    int winner;
    int losertray;   // stones the loser has borne off
    int far;
    int kind;
};

// A failing case is named, not dumped as bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class WinKindTest : public ModelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(WinKindTest, ByTheLosersTrayAndRearmostStone) {
    const KindCase& c = GetParam();
    int loser = otherside(c.winner);
    EXPECT_EQ(winkind(lay({{homepoint(loser), c.losertray, loser}}), c.winner, c.far), c.kind);
}

// A far of 25 makes a backgammon even with 3 stones off. With an empty tray, 19 is a backgammon,
// 18 a gammon and 0 a single.
INSTANTIATE_TEST_SUITE_P(
    Endings, WinKindTest,
    ::testing::Values(KindCase{"Single", ME, 3, 10, SINGLE},
                      KindCase{"Gammon", ME, 0, 10, GAMMON},
                      KindCase{"BackgammonFromBarDespiteStonesOff", ME, 3, 25, BACKGAMMON},
                      KindCase{"BackgammonFromHomeBoard", ME, 0, 19, BACKGAMMON},
                      KindCase{"EighteenIsOnlyAGammon", ME, 0, 18, GAMMON},
                      KindCase{"RefusedDoubleIsSingle", ME, 0, 0, SINGLE},
                      KindCase{"YouSingle", YOU, 1, 6, SINGLE},
                      KindCase{"YouGammon", YOU, 0, 6, GAMMON},
                      KindCase{"YouBackgammon", YOU, 0, 24, BACKGAMMON}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, AWinAddsTheCubeTimesItsKindToTheWinnersScore) {
    match m;
    m.myscore = 5;
    m.yourscore = 7;
    m.cubevalue = 8;
    EXPECT_EQ(scorewin(m, YOU, GAMMON), 16);
    EXPECT_EQ(m.yourscore, 23);
    EXPECT_EQ(m.myscore, 5);
    m.cubevalue = 1;
    EXPECT_EQ(scorewin(m, ME, BACKGAMMON), 3);
    EXPECT_EQ(m.myscore, 8);
    EXPECT_EQ(m.yourscore, 23);
    // Nothing but the winner's score changes.
    match expected;
    expected.myscore = 8;
    expected.yourscore = 23;
    EXPECT_EQ(m, expected);
}

}  // namespace
