// The command line read against the table of options.
#include "game/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using game::parseoptions;

struct optioncase {
    const char* what;
    std::vector<const char*> args;
    const char* error;  // "" when the line is good
    int plain = 0;
    bool mouse = true, help = false, version = false;
};

game::parsed parse(const std::vector<const char*>& args,
                   std::span<const game::option> table = game::programoptions()) {
    std::vector<const char*> argv = {"dorvale"};
    argv.insert(argv.end(), args.begin(), args.end());
    return parseoptions(static_cast<int>(argv.size()), argv.data(), table);
}

TEST(Options, TheProgramsCommandLines) {
    const optioncase cases[] = {
        {"nothing: colour with the mouse", {}, ""},
        {"any word asks for black and white", {"bw"}, "", 1},
        {"every plain word counts", {"a", "b"}, "", 2},
        {"an empty argument is a plain one", {""}, "", 1},
        {"--no-mouse is not counted", {"--no-mouse"}, "", 0, false},
        {"--no-mouse with a word, in either order", {"bw", "--no-mouse"}, "", 1, false},
        {"--help", {"--help"}, "", 0, true, true},
        {"-h", {"-h"}, "", 0, true, true},
        {"--help after a word", {"bw", "--help"}, "", 1, true, true},
        {"--version", {"--version"}, "", 0, true, false, true},
        {"the first answer wins", {"--version", "--help"}, "", 0, true, false, true},
        {"an answer is given before a mistake after it", {"--help", "--bogus"}, "", 0, true,
         true},
        {"a mistyped option", {"--no-mous"}, "unknown option \"--no-mous\""},
        {"a made-up one", {"--bogus"}, "unknown option \"--bogus\""},
        {"a short one", {"-x"}, "unknown option \"-x\""},
        {"a lone dash", {"-"}, "unknown option \"-\""},
        {"no abbreviations", {"--help-me"}, "unknown option \"--help-me\""},
        {"a mistake before an answer", {"--bogus", "--help"}, "unknown option \"--bogus\""},
        {"a mistake after good words", {"bw", "--no-mouse", "-x"}, "unknown option \"-x\""},
        {"a value for an option without one", {"--no-mouse=yes"},
         "option \"--no-mouse\" takes no value"},
        {"an unknown option with a value is named without it", {"--bogus=1"},
         "unknown option \"--bogus\""},
        {"-- ends the options", {"--", "-x", "--help"}, "", 2},
        {"-- alone is no argument", {"--"}, ""},
        {"options before -- still count", {"--no-mouse", "--", "--no-mouse"}, "", 1, false},
        {"a match too short", {"--match", "0"}, "option \"--match\" takes 1 to 25 points, not \"0\""},
        {"a match too long", {"--match=26"}, "option \"--match\" takes 1 to 25 points, not \"26\""},
        {"a match of no number", {"--match", "5x"}, "option \"--match\" takes 1 to 25 points, not \"5x\""},
        {"a match of a sign", {"--match", "+5"}, "option \"--match\" takes 1 to 25 points, not \"+5\""},
        {"a match without its length", {"--match"}, "option \"--match\" needs N"},
    };
    for (const optioncase& c : cases) {
        game::parsed p = parse(c.args);
        EXPECT_EQ(p.error, c.error) << c.what;
        if (*c.error) continue;
        EXPECT_EQ(p.chosen.plain, c.plain) << c.what;
        EXPECT_EQ(p.chosen.mouse, c.mouse) << c.what;
        EXPECT_EQ(p.chosen.help, c.help) << c.what;
        EXPECT_EQ(p.chosen.version, c.version) << c.what;
        EXPECT_EQ(p.chosen.match, 0) << c.what;
    }
    // The lengths a match may have, either way of writing them.
    for (const char* n : {"1", "3", "25", "07"}) {
        game::parsed p = parse({"--match", n});
        EXPECT_EQ(p.error, "") << n;
        EXPECT_EQ(p.chosen.match, std::atoi(n)) << n;
        EXPECT_EQ(parse({("--match=" + std::string(n)).c_str()}).chosen.match, std::atoi(n)) << n;
    }
}

// Options that take words after them, as the coming ones will (--match N, --hint ID DICE).
std::vector<std::string> taken;
std::string take(game::options&, const std::vector<std::string>& operands) {
    taken = operands;
    return operands[0] == "0" ? "a match of 0 points" : "";
}
const game::option WITHOPERANDS[] = {
    {"--match", nullptr, "N", "play a match of N points", false, take},
    {"--hint", nullptr, "ID DICE", "show the best move and exit", true, take},
};

TEST(Options, OperandsFollowTheirOption) {
    const struct {
        const char* what;
        std::vector<const char*> args;
        const char* error;
        std::vector<std::string> taken;
        int plain;
    } cases[] = {
        {"one word", {"--match", "7"}, "", {"7"}, 0},
        {"as --name=value", {"--match=7", "bw"}, "", {"7"}, 1},
        {"an empty value", {"--match="}, "", {""}, 0},
        {"two words", {"--hint", "4HPwATDgc/ABMA", "31"}, "", {"4HPwATDgc/ABMA", "31"}, 0},
        {"the first of two as a value", {"--hint=ID", "31"}, "", {"ID", "31"}, 0},
        {"a word with a dash is an operand where one is due", {"--match", "-3"}, "", {"-3"}, 0},
        {"missing", {"--match"}, "option \"--match\" needs N", {}, 0},
        {"one of two missing", {"--hint", "ID"}, "option \"--hint\" needs ID DICE", {}, 0},
        {"what the option says is wrong", {"--match", "0"}, "a match of 0 points", {"0"}, 0},
    };
    for (const auto& c : cases) {
        taken.clear();
        game::parsed p = parse(c.args, WITHOPERANDS);
        EXPECT_EQ(p.error, c.error) << c.what;
        EXPECT_EQ(taken, c.taken) << c.what;
        if (!*c.error) {
            EXPECT_EQ(p.chosen.plain, c.plain) << c.what;
        }
    }
}

TEST(Options, HintTakesAPositionIdAndMaybeARoll) {
    struct Case {
        const char* what;
        std::vector<const char*> args;
        const char* error;
        int die1, die2, plain;
    };
    const Case cases[] = {
        {"a position and a roll", {"--hint", "4HPwATDgc/ABMA", "31"}, "", 3, 1, 0},
        {"the roll as 6-5", {"--hint", "4HPwATDgc/ABMA", "6-5"}, "", 6, 5, 0},
        {"no roll: the cube", {"--hint", "4HPwATDgc/ABMA"}, "", 0, 0, 0},
        {"an option after the ID is no roll", {"--hint", "4HPwATDgc/ABMA", "--no-mouse"}, "", 0, 0, 0},
        {"the ID given with =", {"--hint=4HPwATDgc/ABMA", "55"}, "", 5, 5, 0},
        {"a word after the roll is a plain one", {"--hint", "4HPwATDgc/ABMA", "31", "bw"}, "", 3, 1, 0},
        {"no ID", {"--hint"}, "option \"--hint\" needs ID [DICE]", 0, 0, 0},
        {"an ID that is none", {"--hint", "4HPwATDgc/ABM"}, "--hint: a position ID has 14 characters", 0, 0, 0},
        {"more than 15 stones", {"--hint", "//////////////"}, "--hint: not a position ID: bits left over past its 80",
         0, 0, 0},
        {"a die of 7", {"--hint", "4HPwATDgc/ABMA", "71"}, "--hint: \"71\" is no roll (two dice of 1 to 6, as 31)", 0, 0,
         0},
        {"three dice", {"--hint", "4HPwATDgc/ABMA", "312"},
         "--hint: \"312\" is no roll (two dice of 1 to 6, as 31)", 0, 0, 0},
    };
    for (const Case& c : cases) {
        game::parsed p = parse(c.args);
        EXPECT_EQ(p.error, c.error) << c.what;
        if (*c.error) continue;
        EXPECT_TRUE(p.chosen.hint) << c.what;
        EXPECT_EQ(p.chosen.hintid, "4HPwATDgc/ABMA") << c.what;
        EXPECT_EQ(p.chosen.hintdie1, c.die1) << c.what;
        EXPECT_EQ(p.chosen.hintdie2, c.die2) << c.what;
    }
}

TEST(Options, TheUsageNamesEveryOptionOnItsLine) {
    std::string text = game::usage();
    EXPECT_EQ(text.rfind("usage: dorvale [--no-mouse] [--match N] [--no-save] [--position ID] [ANY]\n"
                         "       dorvale --help | --version | --hint ID [DICE] | --stats\n",
                         0),
              0u)
        << text;
    for (const char* line : {"\n  -h, --help         show this text and exit\n",
                             "\n  --version          show the version and exit\n",
                             "\n  --no-mouse         take no clicks",
                             "\n  --match N          play a match to N points",
                             "\n  --hint ID [DICE]   the coach's plays of DICE at position ID; no DICE: the cube\n",
                             "\n  --no-save          keep nothing",
                             "\n  --position ID      start with the position of a GNU Backgammon position ID\n",
                             "\n  --stats            print the games won and lost per opponent, and exit\n",
                             "\n  ANY                any other argument starts the screen in black",
                             "\n  --                 ends the options",
                             "\nAt the command menu, besides the commands its two lines show:\n"
                             "  M                  a match",
                             "\n  V                  the coach on or off",
                             "\n  I                  the board's position ID and match ID",
                             "\n  G                  the games won and lost per opponent"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // A longer option widens the column for every line.
    std::string wide = game::usage(WITHOPERANDS);
    EXPECT_EQ(wide.rfind("usage: dorvale [--match N] [ANY]\n       dorvale --hint ID DICE\n", 0), 0u)
        << wide;
    EXPECT_NE(wide.find("\n  --hint ID DICE   show the best move and exit\n"), std::string::npos)
        << wide;
    EXPECT_NE(wide.find("\n  ANY              any other"), std::string::npos) << wide;
}

}  // namespace
