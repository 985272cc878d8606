// The statistics per opponent, counted from the games read back, and their table for scripts.
#include "model/stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "model/score.h"

namespace {

using namespace model;

gamefacts game(const char* opponent, int winner, int points, int kind) {
    gamefacts g;
    g.names[ME] = opponent;
    g.names[YOU] = "ann";
    g.winner = winner;
    g.points = points;
    g.kind = kind;
    g.rolls[ME] = 10;
    g.pips[ME] = 81;
    g.rolls[YOU] = 11;
    g.pips[YOU] = 70;
    g.doubles[YOU] = 1;
    g.takes[ME] = 1;
    return g;
}

TEST(Stats, EachOpponentCountsItsOwnGames) {
    const std::vector<gamefacts> games = {game("KORBUL", YOU, 2, GAMMON), game("DRAVELIN", ME, 1, SINGLE),
                                          game("KORBUL", ME, 6, BACKGAMMON), game("KORBUL", YOU, 1, SINGLE)};
    const std::vector<tally> t = tallies(games);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].opponent, "DRAVELIN");
    const tally& k = t[1];
    EXPECT_EQ(k.opponent, "KORBUL");
    EXPECT_EQ(k.games, 3);
    EXPECT_EQ(k.won[0], 2);
    EXPECT_EQ(k.won[SINGLE], 1);
    EXPECT_EQ(k.won[GAMMON], 1);
    EXPECT_EQ(k.lost[0], 1);
    EXPECT_EQ(k.lost[BACKGAMMON], 1);
    EXPECT_EQ(k.pointswon, 3);
    EXPECT_EQ(k.pointslost, 6);
    EXPECT_EQ(k.doubled[YOU], 3);
    EXPECT_EQ(k.took[ME], 3);
    EXPECT_EQ(k.rolls[ME], 30);
    EXPECT_EQ(k.pips[YOU], 210);
}

TEST(Stats, TheTableReadsBackByItsColumnNames) {
    gamefacts spaced = game("two words", YOU, 4, GAMMON);
    const std::string table = statstable(tallies({game("KORBUL", YOU, 2, GAMMON), spaced}));
    std::istringstream in(table);
    std::string line;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string>& head = rows[0];
    EXPECT_EQ(head.size(), 22u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), head.size()) << "every column of every row has a word";
    auto column = [&](const char* name) {
        for (std::size_t c = 0; c < head.size(); ++c)
            if (head[c] == name) return c;
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };
    EXPECT_EQ(rows[1][column("opponent")], "KORBUL");
    EXPECT_EQ(rows[2][column("opponent")], "two_words");
    EXPECT_EQ(rows[1][column("wongammon")], "1");
    EXPECT_EQ(rows[1][column("pointswon")], "2");
    EXPECT_EQ(rows[1][column("youdoubled")], "1");
    EXPECT_EQ(rows[1][column("theytook")], "1");
    EXPECT_EQ(rows[1][column("yourdice")], "70");
    EXPECT_EQ(rows[1][column("theirrolls")], "10");
    // The columns line up: each number ends where its heading does.
    std::istringstream again(table);
    std::string first, second;
    std::getline(again, first);
    std::getline(again, second);
    EXPECT_EQ(first.size(), second.size());
    const std::string empty = statstable({});
    EXPECT_EQ(empty.rfind("opponent  games  won  lost  wonsingle", 0), 0u) << "no games: the headings alone";
    EXPECT_EQ(std::count(empty.begin(), empty.end(), '\n'), 1);
}

}  // namespace
