// Match play: the score to a length, the Crawford game, and what the score says of the cube.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/matchplay.h"
#include "model/score.h"

using namespace model;

namespace {

// A match played game by game: the winner and the points of each, and the state after it.
struct gamecase {
    int winner, points;
    int myscore, yourscore;
    bool crawford, postcrawford, over;
};

void playout(int length, const std::vector<gamecase>& games) {
    match m;
    newmatch(m, length);
    int n = 0;
    for (const gamecase& g : games) {
        SCOPED_TRACE("length " + std::to_string(length) + ", game " + std::to_string(++n));
        addpoints(m, g.winner, g.points);
        nextgame(m);
        EXPECT_EQ(m.myscore, g.myscore);
        EXPECT_EQ(m.yourscore, g.yourscore);
        EXPECT_EQ(m.crawford, g.crawford);
        EXPECT_EQ(m.postcrawford, g.postcrawford);
        EXPECT_EQ(matchover(m), g.over);
        EXPECT_EQ(matchwinner(m), g.over ? (m.myscore >= length ? ME : YOU) : 0);
    }
}

}  // namespace

TEST(MatchPlay, TheCrawfordGameFollowsTheFirstComingToMatchPoint) {
    // Five points: YOU reaches 4 first, so the next game is Crawford; the one after is past it.
    playout(5, {{YOU, 2, 0, 2, false, false, false},
                {YOU, 2, 0, 4, true, false, false},     // 4-away... one short: Crawford next
                {ME, 1, 1, 4, false, true, false},      // the Crawford game played
                {ME, 2, 3, 4, false, true, false},
                {ME, 1, 4, 4, false, true, false},      // ME at 4 too: no second Crawford game
                {YOU, 1, 4, 5, false, true, true}});
    // A side that jumps past match point never makes a Crawford game; a win beyond the length
    // counts only up to it.
    playout(3, {{ME, 1, 1, 0, false, false, false},
                {ME, 4, 3, 0, false, false, true}});
    // The Crawford game won by the trailer who then also comes to match point.
    playout(3, {{ME, 2, 2, 0, true, false, false},
                {YOU, 2, 2, 2, false, true, false},
                {YOU, 1, 2, 3, false, true, true}});
    // A match of one point: both sides start at match point, which was not come to by a win.
    playout(1, {{ME, 2, 1, 0, false, false, true}});
    // A match of two: the first single game brings the winner to match point.
    playout(2, {{ME, 1, 1, 0, true, false, false},
                {ME, 1, 2, 0, false, true, true}});
}

TEST(MatchPlay, MoneyPlayIsLeftAsItIs) {
    match m;
    newmatch(m, 0);
    m.cubevalue = 8;
    EXPECT_EQ(scorewin(m, ME, 3), 24);   // what the win is worth, all of it counted
    EXPECT_EQ(m.myscore, 24);
    nextgame(m);
    EXPECT_FALSE(m.crawford);
    EXPECT_FALSE(matchover(m));
    EXPECT_TRUE(maydouble(m));
    EXPECT_EQ(matchoffer(m), cubecall::VERDICT);
    EXPECT_EQ(matchanswer(m), cubecall::VERDICT);
}

TEST(MatchPlay, AWinCountsUpToTheLength) {
    match m;
    newmatch(m, 5);
    m.yourscore = 3;
    m.cubevalue = 4;
    EXPECT_EQ(scorewin(m, YOU, 2), 8);   // the record keeps what the game was worth
    EXPECT_EQ(m.yourscore, 5);           // the score only what the match needed
    EXPECT_EQ(addpoints(m, ME, 7), 5);
    EXPECT_EQ(m.myscore, 5);
}

TEST(MatchPlay, TheComputersCubeAtMatchScores) {
    struct cubecase {
        const char* what;
        int length, myscore, yourscore, cubevalue, cubeowner;
        bool crawford, postcrawford;
        cubecall offer, answer;
    };
    using C = cubecall;
    const cubecase cases[] = {
        // (The player cannot double in the Crawford game: its answer is never asked there.)
        {"money play: its own rules", 0, 30, 2, 1, 0, false, false, C::VERDICT, C::VERDICT},
        {"early in a match: its own rules", 7, 1, 2, 1, 0, false, false, C::VERDICT, C::VERDICT},
        {"the Crawford game: no offer", 5, 3, 4, 1, 0, true, false, C::NEVER, C::ALWAYS},
        {"a dead cube: one game at 1 wins it the match", 5, 4, 2, 1, 0, false, true, C::NEVER,
         C::ALWAYS},
        {"a dead cube at 2", 7, 5, 3, 2, ME, false, false, C::NEVER, C::VERDICT},
        {"not dead: 2 short at a cube of 1", 5, 3, 1, 1, 0, false, false, C::VERDICT,
         C::VERDICT},
        {"past Crawford, trailing: double at once", 5, 2, 4, 1, 0, false, true, C::ALWAYS,
         C::ALWAYS},
        {"past Crawford, level: its own rules", 5, 3, 3, 1, 0, false, true, C::VERDICT,
         C::VERDICT},
        {"past Crawford, leading: takes", 7, 6, 3, 1, 0, false, true, C::NEVER, C::ALWAYS},
        {"a refusal would give the player the match: takes", 5, 1, 4, 1, 0, false, false,
         C::VERDICT, C::ALWAYS},
        {"a free redouble that wins him the match: refused", 5, 4, 1, 2, YOU, false, false,
         C::NEVER, C::NEVER},
        {"the same, past Crawford: still refused", 7, 6, 3, 2, YOU, false, true, C::NEVER,
         C::NEVER},
        {"the same as a first double (a centred cube): its own rules", 5, 4, 1, 2, 0, false,
         false, C::NEVER, C::VERDICT},
        {"free for him, but short of the match on a win: its own rules", 9, 8, 1, 2, YOU, false,
         false, C::NEVER, C::VERDICT},
        {"the match on a win, but not free for him: its own rules", 5, 2, 3, 1, YOU, false,
         false, C::VERDICT, C::VERDICT},
    };
    for (const cubecase& c : cases) {
        match m;
        m.length = c.length;
        m.myscore = c.myscore;
        m.yourscore = c.yourscore;
        m.cubevalue = c.cubevalue;
        m.cubeowner = c.cubeowner;
        m.crawford = c.crawford;
        m.postcrawford = c.postcrawford;
        EXPECT_EQ(matchoffer(m), c.offer) << c.what;
        EXPECT_EQ(matchanswer(m), c.answer) << c.what;
        EXPECT_EQ(maydouble(m), !c.crawford) << c.what;
    }
}
