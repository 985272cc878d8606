// The coach's advice as text, with nets of fixed weights made here: the plays of a roll ranked,
// and the cube's verdict by its thresholds.
#include <gtest/gtest.h>

#include <string>

#include "coach/hint.h"
#include "laid.h"

namespace {

using namespace coach;

// A contact net of one hidden unit that counts the points made by the side not on roll (the
// one that just moved): the more it holds, the less the side on roll wins; gammons all but
// never.  So the best play is the one that holds most points.
evaluator pointcounter() {
    netpair n;
    n.contact = net(1);
    n.race = net(1);
    for (int i = 1; i <= 24; ++i) n.contact.w1[static_cast<size_t>(SIDEINPUTS + (i - 1) * 4 + 1)] = 1.0f;
    n.contact.w2[WIN] = -0.5f;
    for (int o = WINGAMMON; o < OUTPUTS; ++o) n.contact.b2[static_cast<size_t>(o)] = -30.0f;
    return evaluator(n);
}

TEST(Hint, ThePlaysOfARollRankedWithFixedWeights) {
    evaluator ev = pointcounter();
    // From the start, 3-1: only 8/5 6/5 makes a fifth point (the equity of holding h points
    // is 1 - 2 / (1 + e^(h/2)): 0.848 for five, 0.762 for four, 0.635 for three); seven plays
    // keep the four points, and the rest break the 24 or the 8 point; equal plays keep the
    // order in which they were found.
    std::string want =
        "  1. 8/5 6/5      +0.848\n"
        "  2. 13/9         +0.762\n"
        "  3. 13/10 8/7    +0.762\n"
        "  4. 13/10 6/5    +0.762\n"
        "  5. 8/4          +0.762\n"
        "  6. 8/7 6/3      +0.762\n"
        "  7. 6/5 6/3      +0.762\n"
        "  8. 6/2          +0.762\n"
        "  9. 24/23 24/21  +0.635\n"
        " 10. 24/20        +0.635\n"
        " 11. 24/21 8/7    +0.635\n"
        " 12. 24/21 6/5    +0.635\n"
        " 13. 24/23 13/10  +0.635\n"
        " 14. 24/23 8/5    +0.635\n"
        " 15. 8/7 8/5      +0.635\n"
        " 16. 24/23 6/3    +0.635\n";
    EXPECT_EQ(playlines(rankplays(ev, startboard(), 3, 1)), want);
    // The same with the dice the other way round.
    EXPECT_EQ(playlines(rankplays(ev, startboard(), 1, 3)).substr(0, 25), want.substr(0, 25));
    // A roll that cannot be played is one line.
    board shut = laid({{0, 25, 1}, {0, 6, 14}, {1, 1, 2}, {1, 2, 2}, {1, 3, 2}, {1, 4, 2}, {1, 5, 2}, {1, 6, 2}});
    std::string none = playlines(rankplays(ev, shut, 6, 6));
    EXPECT_EQ(none.substr(0, 15), "  1. no move  +");
    EXPECT_EQ(std::count(none.begin(), none.end(), '\n'), 1);
}

TEST(Hint, TheCubeByItsThresholds) {
    struct Case {
        float win, wingammon, losegammon;
        cubeverdict verdict;
    };
    // Equities: 0.30, 0.42, 0.55, 0.56, 1.0 and 1.2.
    const Case cases[] = {
        {0.65f, 0.0f, 0.0f, cubeverdict::nodouble},   {0.71f, 0.0f, 0.0f, cubeverdict::doubletake},
        {0.70f, 0.20f, 0.05f, cubeverdict::doubletake}, {0.78f, 0.0f, 0.0f, cubeverdict::doublepass},
        {0.80f, 0.4f, 0.0f, cubeverdict::doublepass},  {0.90f, 0.4f, 0.0f, cubeverdict::toogood},
    };
    for (const Case& c : cases) {
        float p[OUTPUTS] = {c.win, c.wingammon, 0, c.losegammon, 0};
        EXPECT_EQ(cubeadvice(p), c.verdict) << equity(p);
    }
    evaluator ev = pointcounter();
    std::string over = cubelines(ev, laid({{1, 6, 15}}));
    EXPECT_EQ(over, "The game is over: no cube to turn.\n");
    // The start with this net: the side not on roll holds four points, 11.9% for the side on
    // roll.
    std::string start = cubelines(ev, startboard());
    EXPECT_EQ(start.substr(0, 22), "On roll: wins 11.9% (g") << start;
    EXPECT_NE(start.find("\nNo double\n"), std::string::npos) << start;
}

}  // namespace
