// The computer's verdict in a race, around each of its boundaries: positions in pairs where one
// stone or one pip turns the answer.  Stones are given by their distance from their own side's
// home (1 to 24), so the same numbers read alike for both sides; the stones not listed are
// borne off.
#include <gtest/gtest.h>

#include <vector>

#include "playsupport.h"

using namespace game;
using namespace model;

namespace {

struct Pile {
    int distance, stones;
};

struct RaceCase {
    const char* name;
    std::vector<Pile> me, you;
    int verdict;
};

// Point indices: ME bears off below point 1, so its distance is the index; YOU's is 25 - index.
model::position race(const std::vector<Pile>& me, const std::vector<Pile>& you) {
    model::position pos;
    int mine = 0, yours = 0;
    for (const Pile& p : me) {
        pos.board[p.distance] = {static_cast<short>(p.stones), ME};
        mine += p.stones;
    }
    for (const Pile& p : you) {
        pos.board[25 - p.distance] = {static_cast<short>(p.stones), YOU};
        yours += p.stones;
    }
    pos.board[27] = {static_cast<short>(15 - mine), ME};
    pos.board[26] = {static_cast<short>(15 - yours), YOU};
    return pos;
}

}  // namespace

using RaceVerdictTest = PlayTest;

TEST_F(RaceVerdictTest, OneStoneOrOnePipTurnsTheVerdict) {
    // e and l below are what the computer still needs (e) and what the player needs (l), as
    // the verdict counts them; it accepts (1) when l >= e.
    const RaceCase cases[] = {
        // Both sides home: stones left.  l counts two fewer and both are rounded up to even.
        {"stones_l_rounds_up_to_e", {{2, 2}, {3, 2}}, {{3, 5}}, 1},          // e 4, l 3 -> 4
        {"stones_one_more_for_me", {{2, 3}, {3, 2}}, {{3, 5}}, 0},           // e 5 -> 6
        {"stones_one_fewer_for_you", {{2, 2}, {3, 2}}, {{3, 4}}, 0},         // l 2
        // Stones on the computer's 6 point count once more for each side.
        {"six_point_empty", {{5, 4}}, {{1, 1}, {2, 4}}, 1},                  // e 4, l 4
        {"six_point_one_stone", {{6, 1}, {5, 3}}, {{1, 1}, {2, 4}}, 0},      // e 5 -> 6, l 4
        // The early refusal: the player within 3 pips of home with fewer than 3 stones left.
        {"refusal_two_left_within_three", {{6, 1}}, {{3, 2}}, 0},
        {"refusal_not_from_four", {{6, 1}}, {{4, 1}, {3, 1}}, 1},            // e 2, l 1 -> 2
        {"refusal_not_with_three_left", {{6, 1}}, {{3, 3}}, 1},              // e 2, l 2
        // A gap on the player's 1 point costs the computer one more (e over 4, a stone on 4 up).
        {"my_gap_counts", {{4, 6}}, {{2, 8}}, 0},                            // e 6 -> 7, l 6
        {"my_gap_closed_by_you", {{4, 6}}, {{1, 1}, {2, 7}}, 1},             // e 6, l 6
        {"my_gap_not_from_three", {{3, 6}}, {{2, 8}}, 1},                    // e 6, l 6
        {"my_gap_not_at_four", {{4, 4}}, {{2, 6}}, 1},                       // e 4, l 4
        // The same for the player: a gap on the computer's 1 point, a stone of his on 4 or up.
        {"your_gap_counts", {{4, 6}}, {{4, 8}}, 1},                          // e 7, l 6 -> 7
        {"your_gap_closed_by_me", {{4, 5}, {1, 1}}, {{4, 8}}, 0},            // e 7, l 6
        {"your_gap_not_from_three", {{4, 6}}, {{3, 8}}, 0},                  // e 7, l 6
        // A stone beyond its home board: about two units per 8 pips, rounded as above.
        {"pips_me_15_you_16", {{8, 1}, {7, 1}}, {{4, 4}}, 1},                // e 3 -> 4, l 3 -> 4
        {"pips_me_15_you_15", {{8, 1}, {7, 1}}, {{4, 3}, {3, 1}}, 0},        // l 1 -> 2
        {"pips_me_16_you_16", {{8, 2}}, {{4, 4}}, 0},                        // e 5 -> 6 -> 7
        {"pips_when_only_you_are_out", {{1, 5}}, {{12, 2}}, 1},              // e 1 -> 2, l 5 -> 6
        {"stones_when_both_on_six", {{6, 2}}, {{6, 4}}, 1},                  // e 4, l 4
    };
    for (const RaceCase& c : cases) {
        s.match.pos = race(c.me, c.you);
        ASSERT_EQ(nocontact(s.match.pos), 1) << c.name << " is not a race";
        EXPECT_EQ(game::cubeverdict(s), c.verdict) << c.name;
    }
}
