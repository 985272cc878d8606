// Whole computer turns through the turn sequence: the retry of a blocked roll, a turn that
// stays blocked, and the choices that depend on the position and the persona.
#include <algorithm>
#include <string>
#include <vector>

#include "opponent/position.h"
#include "slat/keyboard.h"

using model::ME;
using model::YOU;
using namespace opponent;

namespace {

using Tones = std::vector<platform::Headless::Tone>;

class TurnTest : public OpponentTest {
protected:
    // The tones of one persona's jingle, as the speaker plays them.
    Tones jingleof(int persona) {
        std::size_t before = watch.tones.size();
        int tone = slat::tone;
        slat::tone = 1;
        opponent::personas[persona].jingle();
        slat::tone = tone;
        Tones t(watch.tones.begin() + static_cast<long>(before), watch.tones.end());
        watch.tones.resize(before);
        return t;
    }
    // How often `part` occurs in `whole`, and whether two of the occurrences are adjacent.
    static int occurrences(const Tones& whole, const Tones& part, bool* adjacent = nullptr) {
        int n = 0;
        std::size_t last = 0;
        bool back = false;
        for (std::size_t i = 0; i + part.size() <= whole.size(); ++i)
            if (std::equal(part.begin(), part.end(), whole.begin() + static_cast<long>(i))) {
                if (n > 0 && i == last + part.size()) back = true;
                last = i;
                ++n;
            }
        if (adjacent) *adjacent = back;
        return n;
    }
    void turn(int d1, int d2) {
        model::tomove = ME;
        model::die1 = d1;
        model::die2 = d2;
        myturn();
    }
};

// One stone on 8, one on 2, you holding 1: with a 2 first, 8/6 leaves the 5 unplayable; with
// the 5 first, 8/3 and then the 2 bears the stone on 2 off.
const std::vector<OpponentTest::stack> retryposition = {{8, 1}, {2, 1}, {1, -2}, {23, -13}};
// Without the stone on 2 the 2 cannot be played after 8/3 either.
const std::vector<OpponentTest::stack> blockposition = {{8, 1}, {1, -2}, {23, -13}};

TEST_F(TurnTest, ABlockedSecondDieIsRetriedOnceWithTheOtherDieFirst) {
    struct Case {
        int persona;
        const char* during;
        const char* after;
    };
    const Case cases[] = {
        {0, "I move 17 to 19... Blocked!", "I move 17 to 22, 23 to Home."},
        {1, "I move 17 to 19... Well, no!", "Let's try 17 to 22, 23 to Home."},
        {2, "I move 17 to 19... Gromf!", "Move is 17 to 22, 23 to Home."},
    };
    for (const auto& c : cases) {
        for (int tone = 1; tone >= 0; --tone) {
            SCOPED_TRACE(std::string(c.after) + (tone ? " with tones" : " silent"));
            layout(retryposition);
            filltrays();
            opponent::persona = c.persona;
            Tones jingle = jingleof(c.persona);
            slat::tone = tone;
            watch.tones.clear();
            watch.seen.clear();
            turn(2, 5);
            ASSERT_FALSE(watch.seen.empty()) << "the exclamation stays a while";
            EXPECT_EQ(watch.seen.front(), c.during);
            EXPECT_EQ(promptline(), c.after);
            bool adjacent = false;
            EXPECT_EQ(occurrences(watch.tones, jingle, &adjacent), tone ? 2 : 0);
            if (tone) {
                EXPECT_TRUE(adjacent) << "the jingle plays twice in a row";
            } else {
                EXPECT_TRUE(watch.tones.empty());
            }
            EXPECT_EQ(stones(27), 14);
            EXPECT_EQ(stones(3), 1);
            EXPECT_EQ(stones(8), 0);
            EXPECT_EQ(opponent::mayretry, 0);
        }
    }
}

TEST_F(TurnTest, TheRetryPutsBackEveryHitOfTheTurn) {
    // 13/10 hits with the 3, and the 6 from 10 finds 4 held: the retry takes the hit back.
    // With the 6 first, 13/7, the 3 finds 4 held again.
    layout({{13, 1}, {10, -1}, {4, -2}, {1, -2}, {23, -10}});
    filltrays();
    slat::tone = 0;
    turn(3, 6);
    EXPECT_EQ(stones(0), 0) << "the stone hit before the retry is back on its point";
    EXPECT_EQ(owner(10), YOU);
    EXPECT_EQ(stones(13), 0);
    EXPECT_EQ(owner(7), ME);
    EXPECT_EQ(promptline(), "I move 12 to 18, and now I'm blocked.");
}

TEST_F(TurnTest, ASecondBlockEndsTheTurnWithTheOpener) {
    const char* lines[] = {
        "I move 17 to 22, and now I'm blocked.",
        "Let's try 17 to 22, and now I'm blocked.",
        "Move is 17 to 22, and now I'm blocked.",
    };
    for (int persona = 0; persona < 3; ++persona) {
        layout(blockposition);
        filltrays();
        opponent::persona = persona;
        Tones jingle = jingleof(persona);
        watch.tones.clear();
        turn(2, 5);
        EXPECT_EQ(promptline(), lines[persona]);
        EXPECT_EQ(occurrences(watch.tones, jingle), 2) << "only the retry jingles";
        EXPECT_EQ(stones(3), 1);
        EXPECT_EQ(model::movesleft, 0);
    }
}

TEST_F(TurnTest, ADoubletBlockedPartWayIsNeverRetried) {
    // A lone stone on 9 walks down in 2s until it meets your point.
    struct Case {
        int yourpoint, moves;
        const char* line;
    };
    const Case cases[] = {
        {5, 1, "I move 16 to 18, and now I'm blocked."},
        {3, 2, "I move 16 to 18, 18 to 20, and now I'm blocked."},
        {1, 3, "I move 16 to 18, 18 to 20, 20 to 22, and now I'm blocked."},
    };
    for (const auto& c : cases) {
        layout({{9, 1}, {c.yourpoint, -2}, {23, -13}});
        filltrays();
        watch.tones.clear();
        watch.seen.clear();
        turn(2, 2);
        EXPECT_EQ(promptline(), c.line);
        EXPECT_TRUE(watch.seen.empty()) << c.line << ": no exclamation, no pause";
        EXPECT_EQ(watch.tones.size(), 12u * c.moves) << c.line << ": the chirps and nothing else";
        EXPECT_EQ(stones(9 - 2 * c.moves), 1) << c.line;
        EXPECT_EQ(opponent::mayretry, 1) << c.line;
    }
}

TEST_F(TurnTest, NessalyPicksHerListFromBothSidesBlots) {
    // 13/10 with the 3 hits your blot: the attacking list takes it first, the guarding list
    // has a quieter move before it gets that far.
    const std::vector<stack> strong = {{1, 2}, {2, 2}, {3, 2}, {4, 2}};
    const std::vector<stack> weak = {{1, 2}, {2, 2}, {4, 2}};
    const std::vector<stack> myblots = {{15, 1}, {17, 1}, {19, 1}};
    const std::vector<stack> yourblots = {{18, -1}, {20, -1}, {22, -1}};
    struct Case {
        const char* what;
        int persona;
        std::vector<std::vector<stack>> parts;
        bool hits;
    };
    const Case cases[] = {
        {"your blots, a strong board", 1, {strong, yourblots}, true},
        {"your blots outweigh mine and a weak board", 1, {weak, myblots, yourblots}, true},
        {"no blots, a strong board", 1, {strong}, true},
        {"my blots, a strong board", 1, {strong, myblots}, false},
        {"no blots, a weak board", 1, {weak}, false},
        {"DRAVELIN always guards", 0, {strong, yourblots}, false},
        {"KORBUL always attacks", 2, {weak, myblots}, true},
    };
    for (const auto& c : cases) {
        std::vector<stack> all = {{13, 3}, {10, -1}, {5, -2}};
        for (const auto& part : c.parts) all.insert(all.end(), part.begin(), part.end());
        layout(all);
        filltrays();
        opponent::persona = c.persona;
        roll(3, 5);
        computermove();
        EXPECT_EQ(stones(0) == 1, c.hits) << c.what;
        EXPECT_EQ(model::movesleft, 1) << c.what;
    }
}

TEST_F(TurnTest, FromTheBarAHitComesBeforeTheSmallerDie) {
    struct Case {
        const char* what;
        std::vector<stack> stacks;
        int enteredon;
    };
    const Case cases[] = {
        {"a hit with the 5", {{25, 1}, {13, 2}, {20, -1}, {1, -2}}, 20},
        {"no hit: the 2 enters", {{25, 1}, {13, 2}, {1, -2}}, 23},
    };
    for (const auto& c : cases) {
        layout(c.stacks);
        filltrays();
        roll(2, 5);
        computermove();
        EXPECT_EQ(stones(25), 0) << c.what;
        EXPECT_EQ(owner(c.enteredon), ME) << c.what;
    }
}

TEST_F(TurnTest, APendingMoveComesBeforeTheRace) {
    // A race: left alone the computer would slot 6/4 with the 2.
    layout({{6, 2}, {3, 1}, {20, -2}});
    filltrays();
    roll(1, 2);
    model::movesleft = 1;
    model::usedrow = 0;
    model::computemoves();
    setpending(3, 1);
    computermove();
    EXPECT_EQ(stones(3), 0);
    EXPECT_EQ(stones(1), 1);
    EXPECT_EQ(stones(6), 2);
    EXPECT_EQ(pendingflag, 0);
}

TEST_F(TurnTest, TheOpeningReplyComesBeforeAPendingMoveAndThatBeforeTheBar) {
    // A pending move left over must not stand in the way of the reply.
    display::setupgame();
    opponent::openingmove = 1;
    roll(6, 1);
    setpending(6, 5);
    computermove();
    EXPECT_EQ(stones(7), 2);
    EXPECT_EQ(stones(13), 4);
    EXPECT_EQ(stones(6), 5);
    EXPECT_EQ(stones(5), 0);
    EXPECT_EQ(model::movesleft, 0);

    // The second move of a pair is played as stored, even with a stone of mine on the bar.
    layout({{25, 1}, {13, 3}, {20, -1}, {1, -2}});
    filltrays();
    roll(5, 2);
    setpending(13, 11);
    computermove();
    EXPECT_EQ(stones(11), 1);
    EXPECT_EQ(stones(25), 1);
    EXPECT_EQ(owner(20), YOU);
    EXPECT_EQ(pendingflag, 0);
}

TEST_F(TurnTest, ADoubletEntersBothStonesThenWalksToABlot) {
    // The first two 2s enter (the first hitting on 23); the bar then empty, the doublet step
    // walks 13/11/9 onto your blot, the lowest source first.
    layout({{25, 2}, {13, 2}, {23, -1}, {9, -1}, {1, -2}});
    filltrays();
    slat::tone = 0;
    turn(2, 2);
    EXPECT_EQ(promptline(), "I move Bar to 2, Bar to 2, 12 to 14, 14 to 16.");
    EXPECT_EQ(stones(0), 2);
    EXPECT_EQ(stones(23), 2);
    EXPECT_EQ(owner(9), ME);
}

}  // namespace
