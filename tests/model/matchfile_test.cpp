// Games in the match format: written from the record as GNU Backgammon reads them (each side's
// own numbering, the two columns, the cube's lines), left out where the format cannot tell them,
// and read back with what each side did and how the game was won.
#include "model/matchfile.h"

#include <gtest/gtest.h>

#include <string>

#include "model/board.h"
#include "model/score.h"

namespace {

using namespace model;

// From the start: the player's 3-1, the computer's 6-4 that leaves a blot, the player's 6-2
// (a step taken back first) hitting it, the computer coming in from the bar, the player's
// double taken, a roll with no move, the computer's double refused.
const record PLAYED = {
    {eventkind::NEWGAME},
    {eventkind::ROLL, YOU, 1, 3},
    {eventkind::MOVE, YOU, 17, 20},
    {eventkind::MOVE, YOU, 19, 20},
    {eventkind::ROLL, ME, 4, 6},
    {eventkind::MOVE, ME, 24, 18},
    {eventkind::MOVE, ME, 13, 9},
    {eventkind::ROLL, YOU, 2, 6},
    {eventkind::MOVE, YOU, 12, 14},
    {eventkind::TAKEBACK, YOU},
    {eventkind::MOVE, YOU, 12, 18},
    {eventkind::MOVE, YOU, 1, 3},
    {eventkind::ROLL, ME, 3, 5},
    {eventkind::MOVE, ME, MEBAR, 22},
    {eventkind::MOVE, ME, 13, 8},
    {eventkind::DOUBLE, YOU, 2},
    {eventkind::TAKE, ME},
    {eventkind::ROLL, YOU, 1, 2},
    {eventkind::DOUBLE, ME, 4},
    {eventkind::DROP, YOU},
    {eventkind::WIN, ME, 2, SINGLE},
};

TEST(MatchFile, AGameInTheTwoColumns) {
    EXPECT_EQ(gametext(PLAYED, 3, "KORBUL", "ann", 5, 7),
              " Game 3\n"
              " KORBUL : 5                     ann : 7\n"
              "  1)                             31: 8/5 6/5\n"
              "  2) 64: 24/18 13/9              62: 13/7* 24/22\n"
              "  3) 53: 25/22 13/8               Doubles => 2\n"
              "  4)  Takes                      21:\n"
              "  5)  Doubles => 4                Drops\n"
              "      Wins 2 points\n"
              "\n");
    // The player's win goes in the second column; one point is a point.  A cell too long for
    // its column pushes the other one along.
    const record bearing = {{eventkind::NEWGAME},
                            {eventkind::ROLL, ME, 1, 1},
                            {eventkind::MOVE, ME, 6, 5},
                            {eventkind::MOVE, ME, 6, 5},
                            {eventkind::MOVE, ME, 8, 7},
                            {eventkind::MOVE, ME, 8, 7},
                            {eventkind::ROLL, YOU, 3, 5},
                            {eventkind::RESIGN, ME},
                            {eventkind::WIN, YOU, 1, SINGLE}};
    EXPECT_EQ(gametext(bearing, 1, "NESSALY", "You", 0, 0),
              " Game 1\n"
              " NESSALY : 0                    You : 0\n"
              "  1) 11: 6/5 6/5 8/7 8/7         53:\n"
              "                                  Wins 1 point\n"
              "\n");
    const std::string opening = matchopening(5, "KORBUL", "ann", "2026.01.04", "12.30");
    EXPECT_EQ(opening.substr(opening.size() - 17), "\n 5 point match\n\n");
    EXPECT_NE(opening.find("; [Jacoby \"Off\"]\n"), std::string::npos);
}

TEST(MatchFile, GamesTheFormatCannotTellAreLeftOut) {
    auto with = [](std::initializer_list<event> changes, bool cut = false) {
        record r = PLAYED;
        if (cut) r.pop_back();
        r.insert(r.begin() + 4, changes.begin(), changes.end());
        return r;
    };
    const struct {
        const char* what;
        record r;
    } cases[] = {
        {"an arranged position", with({{eventkind::ARRANGED}})},
        {"a side rolling twice running", with({{eventkind::ROLL, YOU, 2, 2}})},
        {"no end", with({}, true)},
        {"a move of the other side in a turn", with({{eventkind::MOVE, ME, 6, 5}})},
        {"a move without its stone", with({{eventkind::MOVE, YOU, 5, 7}})},
        {"a die of 7", with({{eventkind::ROLL, ME, 7, 1}})},
        {"given up before the first roll", {{eventkind::NEWGAME}, {eventkind::RESIGN, YOU}, {eventkind::WIN, ME, 3, BACKGAMMON}}},
        {"no set-up", record(PLAYED.begin() + 1, PLAYED.end())},
    };
    for (const auto& c : cases) EXPECT_EQ(gametext(c.r, 1, "KORBUL", "ann", 0, 0), "") << c.what;
}

TEST(MatchFile, WhatEachSideDidIsReadBack) {
    const record resigned = {{eventkind::NEWGAME}, {eventkind::ROLL, ME, 1, 3}, {eventkind::MOVE, ME, 8, 5},
                             {eventkind::MOVE, ME, 6, 5}, {eventkind::RESIGN, YOU}, {eventkind::WIN, ME, 3, BACKGAMMON}};
    const std::string file = matchopening(0, "KORBUL", "ann", "2026.01.04", "12.30") +
                             gametext(PLAYED, 1, "KORBUL", "ann", 5, 7) +
                             gametext(resigned, 2, "KORBUL", "ann", 7, 7);
    const matchfacts m = readmatch(file);
    EXPECT_EQ(m.length, 0);
    EXPECT_EQ(m.unreadable, 0);
    ASSERT_EQ(m.games.size(), 2u);
    const gamefacts& g = m.games[0];
    EXPECT_EQ(g.names[ME], "KORBUL");
    EXPECT_EQ(g.names[YOU], "ann");
    EXPECT_EQ(g.scores[ME], 5);
    EXPECT_EQ(g.scores[YOU], 7);
    EXPECT_EQ(g.winner, ME);
    EXPECT_EQ(g.points, 2);
    EXPECT_EQ(g.kind, SINGLE) << "a double refused";
    EXPECT_FALSE(g.resigned);
    EXPECT_EQ(g.rolls[ME], 2);
    EXPECT_EQ(g.rolls[YOU], 3);
    EXPECT_EQ(g.pips[ME], 10 + 8);
    EXPECT_EQ(g.pips[YOU], 4 + 8 + 3);
    EXPECT_EQ(g.doubles[ME], 1);
    EXPECT_EQ(g.doubles[YOU], 1);
    EXPECT_EQ(g.takes[ME], 1);
    EXPECT_EQ(g.takes[YOU], 0);
    EXPECT_EQ(g.drops[YOU], 1);
    // Given up with the player's back stones in the computer's home: the position says a
    // backgammon.
    EXPECT_EQ(m.games[1].kind, BACKGAMMON);
    EXPECT_TRUE(m.games[1].resigned);
    EXPECT_EQ(m.games[1].points, 3);
}

TEST(MatchFile, OtherProgramsLayoutsAndDamageAreReadSafely) {
    // The answer to a double and the win on one line; moves run together and repeated; a
    // comment line; a game whose move cannot be played; a game with no end; a line cut off.
    const std::string file =
        "; [Site \"elsewhere\"]\n"
        "\n"
        " 3 point match\n"
        "\n"
        " Game 1\n"
        " Alice : 0                      Bob : 0\n"
        "  1) 31: 8/5 6/5                64: 24/14\n"
        "  2) 21: 13/11 6/5               Doubles => 2\n"
        "  3)  Drops                       Wins 1 point\n"
        "\n"
        " Game 2\n"
        " Alice : 0                      Bob : 1\n"
        "  1) 66: 24/18(2) 13/7(2)       31: 24/30\n"
        "      Wins 2 points\n"
        "\n"
        " Game 3\n"
        " Alice : 0                      Bob : 1\n"
        "  1) 52: 13/8 13/11\n"
        "\n"
        " Game 4\n"
        " Alice : 0                      Bob : 1\n"
        "  1) 52: 13/8 1";
    const matchfacts m = readmatch(file);
    EXPECT_EQ(m.length, 3);
    EXPECT_EQ(m.unreadable, 3);
    ASSERT_EQ(m.games.size(), 1u);
    EXPECT_EQ(m.games[0].winner, YOU);
    EXPECT_EQ(m.games[0].points, 1);
    EXPECT_EQ(m.games[0].drops[ME], 1);
    EXPECT_EQ(m.games[0].pips[YOU], 10);
    for (std::string_view junk : {"", "\n\n", " Game", " Game 1\n Game 1\n", "\xff\xfe Game 7\n : \n 1)",
                                  " Game 1\n A : 1 B : 2\n  1) 11: 25/24/23/22/21/20\n      Wins 1 point\n"})
        EXPECT_TRUE(readmatch(junk).games.empty());
}

TEST(MatchFile, SplitIntoTheOpeningAndItsGames) {
    const std::string file = matchopening(0, "KORBUL", "ann", "2026.01.04", "12.30") +
                             gametext(PLAYED, 1, "KORBUL", "ann", 0, 0) + gametext(PLAYED, 2, "KORBUL", "ann", 2, 0);
    std::string_view opening;
    const std::vector<std::string_view> games = splitgames(file, &opening);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(opening, matchopening(0, "KORBUL", "ann", "2026.01.04", "12.30"));
    EXPECT_EQ(games[1], gametext(PLAYED, 2, "KORBUL", "ann", 2, 0));
}

}  // namespace
