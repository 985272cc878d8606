// Every play of a roll: the rules of a whole turn against a slow reference that tries every
// order of every single move, a few positions where a rule decides, and the notation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "coach/moves.h"
#include "laid.h"

namespace {

using namespace coach;


// The reference: single moves in every order, every die order, all of them kept, then the
// rules of the whole turn applied to the finished sequences.
struct reference {
    struct seq {
        board after;
        int used;
        int firstdie;
    };
    std::vector<seq> all;

    static bool onestep(board& b, int from, int die) {
        auto& me = b.side[0];
        auto& op = b.side[1];
        if (!me[from]) return false;
        if (me[BAR] && from != BAR) return false;
        int to = from - die;
        if (to >= 1) {
            if (op[25 - to] >= 2) return false;
            if (op[25 - to] == 1) {
                op[25 - to] = 0;
                ++op[BAR];
            }
            --me[from];
            ++me[to];
            return true;
        }
        for (int i = 7; i <= 25; ++i)
            if (me[i]) return false;
        if (to < 0)
            for (int i = from + 1; i <= 6; ++i)
                if (me[i]) return false;
        --me[from];
        ++me[OFF];
        return true;
    }

    void go(const board& b, std::vector<int> dice, int used, int firstdie) {
        bool any = false;
        if (!dice.empty()) {
            for (size_t k = 0; k < dice.size(); ++k) {
                if (k && dice[k] == dice[k - 1]) continue;
                std::vector<int> rest = dice;
                rest.erase(rest.begin() + static_cast<long>(k));
                for (int from = 1; from <= 25; ++from) {
                    board next = b;
                    if (!onestep(next, from, dice[k])) continue;
                    any = true;
                    go(next, rest, used + 1, used == 0 ? dice[k] : firstdie);
                }
            }
        }
        if (!any) all.push_back({b, used, firstdie});
    }

    std::set<std::vector<int>> results(const board& b, int d1, int d2) {
        all.clear();
        std::vector<int> dice = d1 == d2 ? std::vector<int>{d1, d1, d1, d1} : std::vector<int>{d1, d2};
        std::sort(dice.begin(), dice.end());
        go(b, dice, 0, 0);
        int most = 0;
        for (auto& s : all) most = std::max(most, s.used);
        bool larger = false;
        if (most == 1 && d1 != d2)
            for (auto& s : all) larger = larger || (s.used == 1 && s.firstdie == std::max(d1, d2));
        std::set<std::vector<int>> out;
        for (auto& s : all) {
            if (s.used != most) continue;
            if (larger && s.firstdie != std::max(d1, d2)) continue;
            out.insert(key(s.after));
        }
        return out;
    }

    static std::vector<int> key(const board& b) {
        std::vector<int> k;
        for (auto& s : b.side)
            for (auto n : s) k.push_back(n);
        return k;
    }
};

std::set<std::vector<int>> generated(const board& b, int d1, int d2) {
    std::vector<play> plays;
    legalplays(b, d1, d2, plays);
    std::set<std::vector<int>> out;
    for (const play& p : plays) {
        EXPECT_TRUE(out.insert(reference::key(p.after)).second) << "a play listed twice";
        // The steps, replayed with their hits, give the play's position.
        board replay = b;
        for (int i = 0; i < p.count; ++i) {
            const step& st = p.steps[i];
            --replay.side[0][st.from];
            ++replay.side[0][st.to];
            if (st.hit) {
                EXPECT_EQ(replay.side[1][25 - st.to], 1);
                replay.side[1][25 - st.to] = 0;
                ++replay.side[1][BAR];
            }
        }
        EXPECT_EQ(replay, p.after);
    }
    return out;
}

TEST(LegalPlays, AgreeWithEveryOrderOfSingleMoves) {
    // Positions from self-made random play: contact, the bar, bearing off.
    std::vector<board> positions = {startboard(),
                                    laid({{0, 25, 2}, {0, 6, 4}, {1, 1, 2}, {1, 2, 2}, {1, 4, 2}, {1, 5, 2}}),
                                    laid({{0, 6, 2}, {0, 5, 1}, {0, 2, 3}, {1, 24, 1}, {1, 20, 2}}),
                                    laid({{0, 25, 1}, {0, 20, 2}, {1, 3, 2}, {1, 5, 2}, {1, 6, 2}, {1, 25, 1}})};
    unsigned x = 99;
    auto next = [&](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    std::vector<play> plays;
    for (int game = 0; game < 40; ++game) {
        board b = startboard();
        for (int ply = 0; ply < 200 && !gameover(b); ++ply) {
            legalplays(b, static_cast<int>(next(6)) + 1, static_cast<int>(next(6)) + 1, plays);
            const board& after = plays[next(static_cast<unsigned>(plays.size()))].after;
            if (gameover(after)) break;
            b = swapped(after);
            if (ply % 7 == 3) positions.push_back(b);
        }
    }
    reference ref;
    int compared = 0;
    for (const board& b : positions)
        for (int d1 = 1; d1 <= 6; ++d1)
            for (int d2 = d1; d2 <= 6; ++d2) {
                auto want = ref.results(b, d1, d2);
                ASSERT_EQ(generated(b, d1, d2), want) << "roll " << d1 << d2;
                ASSERT_EQ(generated(b, d2, d1), want) << "roll " << d2 << d1;
                ++compared;
            }
    EXPECT_GT(compared, 5000);
}

struct RuleCase {
    const char* name;
    board b;
    int d1, d2;
    std::vector<std::string> plays;  // in notation, any order
};

TEST(LegalPlays, WhereARuleDecides) {
    // Side 1's points are in its own numbering: its q is side 0's 25 - q.
    const RuleCase cases[] = {
        // 13/10 alone would leave the 6 unplayable; plays of both dice exist, so it is none.
        {"both dice when they can be", laid({{0, 13, 1}, {0, 10, 1}, {0, 1, 13}, {1, 21, 2}, {1, 23, 2}}), 6, 3,
         {"13/7 10/7", "10/1"}},
        // Either die alone but not both: the larger.
        {"the larger when only one", laid({{0, 12, 1}, {0, 1, 14}, {1, 23, 2}}), 6, 4, {"12/6"}},
        // The larger cannot be played at all: the smaller alone.
        {"the smaller when the larger cannot", laid({{0, 13, 1}, {0, 1, 14}, {1, 18, 2}, {1, 23, 2}}), 6, 5, {"13/8"}},
        // Two on the bar and one way in: one enters, and nothing else may move.
        {"the bar first", laid({{0, 25, 2}, {0, 6, 13}, {1, 2, 2}, {1, 3, 2}, {1, 5, 2}, {1, 6, 2}}), 4, 2, {"bar/21"}},
        {"no play at all",
         laid({{0, 25, 1}, {0, 6, 14}, {1, 1, 2}, {1, 2, 2}, {1, 3, 2}, {1, 4, 2}, {1, 5, 2}, {1, 6, 2}}), 3, 3, {""}},
        // A die larger than the distance bears off only the rearmost stone.
        {"over-bearing from the rearmost", laid({{0, 4, 1}, {0, 2, 1}, {1, 24, 15}}), 6, 5, {"4/off 2/off"}},
        {"a doublet as far as it goes", laid({{0, 24, 1}, {0, 1, 14}, {1, 13, 2}}), 4, 4, {"24/16"}},
    };
    for (const RuleCase& c : cases) {
        std::vector<play> plays;
        legalplays(c.b, c.d1, c.d2, plays);
        std::vector<std::string> got;
        for (const play& p : plays) got.push_back(notation(p));
        std::sort(got.begin(), got.end());
        std::vector<std::string> want = c.plays;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST(Notation, StepsJoinedHitsMarkedAndRepeatsCounted) {
    struct Case {
        board b;
        int d1, d2;
        const char* played;  // the one play wanted among the listed
    };
    const Case cases[] = {
        {startboard(), 3, 1, "8/5 6/5"},
        {startboard(), 6, 5, "24/13"},
        {startboard(), 6, 6, "24/18(2) 13/7(2)"},
        {startboard(), 1, 1, "8/7(2) 6/5(2)"},
        {laid({{0, 24, 2}, {0, 13, 13}, {1, 7, 1}, {1, 6, 14}}), 6, 5, "24/18*/13"},  // a hit on the way
        {laid({{0, 25, 1}, {0, 13, 14}, {1, 3, 1}, {1, 6, 14}}), 3, 2, "bar/22* 13/11"},
        {laid({{0, 6, 2}, {0, 5, 13}, {1, 24, 15}}), 6, 6, "6/off(2) 5/off(2)"},
    };
    for (const Case& c : cases) {
        std::vector<play> plays;
        legalplays(c.b, c.d1, c.d2, plays);
        std::vector<std::string> got;
        for (const play& p : plays) got.push_back(notation(p));
        EXPECT_NE(std::find(got.begin(), got.end(), c.played), got.end())
            << c.played << " not among " << ::testing::PrintToString(got);
    }
}

TEST(CoachBoard, ToThePositionAndBack) {
    // The game's places: ME moves down to 1 and off into 27, YOU up to 24 and off into 26.
    model::position p;
    p.board[model::MEBAR] = {2, model::ME};
    p.board[3] = {4, model::ME};
    p.board[model::METRAY] = {9, model::ME};
    p.board[model::YOUBAR] = {1, model::YOU};
    p.board[22] = {3, model::YOU};
    p.board[5] = {1, model::YOU};
    p.board[model::YOUTRAY] = {10, model::YOU};
    board b = fromposition(p, model::ME);
    EXPECT_EQ(b.side[0][BAR], 2);
    EXPECT_EQ(b.side[0][3], 4);
    EXPECT_EQ(b.side[0][OFF], 9);
    EXPECT_EQ(b.side[1][BAR], 1);
    EXPECT_EQ(b.side[1][3], 3);   // YOU's 22 is its own 3 point
    EXPECT_EQ(b.side[1][20], 1);
    EXPECT_EQ(b.side[1][OFF], 10);
    EXPECT_EQ(fromposition(p, model::YOU), swapped(b));
    EXPECT_EQ(toposition(b, model::ME), p);
    EXPECT_EQ(pips(b, 0), 2 * 25 + 4 * 3);
    EXPECT_EQ(pips(b, 1), 25 + 3 * 3 + 20);
}

TEST(CoachBoard, ContactHomeAndTheEnd) {
    EXPECT_FALSE(nocontact(startboard()));
    EXPECT_TRUE(nocontact(laid({{0, 12, 15}, {1, 13, 15}})));   // side 1's 13 is side 0's 12: passed
    EXPECT_FALSE(nocontact(laid({{0, 13, 15}, {1, 13, 15}})));  // they meet
    EXPECT_FALSE(nocontact(laid({{0, 1, 15}, {1, 25, 1}})));    // a stone on the bar behind
    EXPECT_TRUE(bothhome(laid({{0, 6, 15}, {1, 1, 3}})));
    EXPECT_FALSE(bothhome(laid({{0, 7, 15}, {1, 1, 3}})));
    struct Case {
        board b;
        int result;
    };
    // Side 0 has borne everything off; side 1 as the loser.
    const Case ends[] = {
        {laid({{1, 6, 14}}), 1},             // it bore one off
        {laid({{1, 6, 15}}), 2},             // none: a gammon
        {laid({{1, 6, 14}, {1, 19, 1}}), 3}, // none, and one in the winner's home board
        {laid({{1, 25, 1}, {1, 6, 14}}), 3}, // or on the bar
    };
    for (const Case& c : ends) {
        ASSERT_TRUE(gameover(c.b));
        EXPECT_EQ(winner(c.b), 0);
        EXPECT_EQ(result(c.b), c.result);
    }
}

}  // namespace
