// Position and match IDs: known IDs of GNU Backgammon's both ways, every position back from its
// ID, and IDs that are not IDs refused.  (tests/model/gnubg/ checks the same against gnubg.)
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "model/positionid.h"

namespace {

using namespace model;

struct Stack {
    int place, n, side;
};

position laid(std::initializer_list<Stack> stacks) {
    position p;
    for (const Stack& s : stacks) p.board[s.place] = {static_cast<short>(s.n), static_cast<short>(s.side)};
    return p;
}

position start() {
    // ME moves down from 24, YOU up from 1.
    return laid({{24, 2, ME}, {13, 5, ME}, {8, 3, ME}, {6, 5, ME},
                 {1, 2, YOU}, {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU}});
}

struct IdCase {
    const char* name;
    position p;
    int onroll;
    const char* id;  // as GNU Backgammon prints it
};

TEST(PositionId, KnownIdsBothWays) {
    const IdCase cases[] = {
        {"start, YOU on roll", start(), YOU, "4HPwATDgc/ABMA"},
        {"start, ME on roll", start(), ME, "4HPwATDgc/ABMA"},
        // After ME's 24/18 13/11 of the opening 62: the side on roll is listed last.
        {"after 24/18 13/11", laid({{18, 1, ME}, {24, 1, ME}, {13, 4, ME}, {11, 1, ME}, {8, 3, ME}, {6, 5, ME},
                                    {1, 2, YOU}, {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU}}),
         YOU, "4HPkQSDgc/ABMA"},
        {"both on the bar, ME on roll", laid({{MEBAR, 2, ME}, {6, 13, ME}, {YOUBAR, 3, YOU}, {24, 12, YOU}}), ME,
         "/w8AAHDg/wMAYA"},
        {"both on the bar, YOU on roll", laid({{MEBAR, 2, ME}, {6, 13, ME}, {YOUBAR, 3, YOU}, {24, 12, YOU}}), YOU,
         "4P8DAGD/DwAAcA"},
        {"everything on the bars", laid({{MEBAR, 15, ME}, {YOUBAR, 15, YOU}}), ME, "AAAA/38AAAD/fw"},
        {"one stone each, the rest off", laid({{1, 1, ME}, {24, 1, YOU}, {METRAY, 14, ME}, {YOUTRAY, 14, YOU}}), YOU,
         "AQAABAAAAAAAAA"},
        {"bearing off against the bar", laid({{3, 2, ME}, {2, 1, ME}, {20, 4, YOU}, {YOUBAR, 1, YOU}}), ME,
         "8AAAkAYAAAAAAA"},
        {"the same, YOU on roll", laid({{3, 2, ME}, {2, 1, ME}, {20, 4, YOU}, {YOUBAR, 1, YOU}}), YOU,
         "GgAAAA8AAAEAAA"},
        {"all borne off", laid({{METRAY, 15, ME}, {YOUTRAY, 15, YOU}}), YOU, "AAAAAAAAAAAAAA"},
    };
    for (const IdCase& c : cases) {
        EXPECT_EQ(positionid(c.p, c.onroll), c.id) << c.name;
        std::string error;
        auto back = positionfromid(c.id, c.onroll, &error);
        ASSERT_TRUE(back) << c.name << ": " << error;
        position want = c.p;
        want.tomove = c.onroll;
        // Stones not on the board are borne off.
        for (int side : {ME, YOU}) {
            int tray = side == ME ? METRAY : YOUTRAY, onboard = 0;
            for (const point& pt : want.board) onboard += pt.owner == side ? pt.stones : 0;
            onboard -= want.board[tray].stones;
            if (15 - onboard > 0) want.board[tray] = {static_cast<short>(15 - onboard), static_cast<short>(side)};
        }
        EXPECT_EQ(*back, want) << c.name;
    }
}

TEST(PositionId, PositionsThatNoIdHolds) {
    position sixteen = start();
    sixteen.board[6].stones = 6;
    position ownerless = start();
    ownerless.board[3] = {2, 0};
    position wrongbar = start();
    wrongbar.board[MEBAR] = {1, YOU};
    position overfull = start();
    overfull.board[METRAY] = {1, ME};
    for (const position* p : {&sixteen, &ownerless, &wrongbar, &overfull}) EXPECT_EQ(positionid(*p, YOU), "");
    EXPECT_EQ(positionid(start(), 0), "");
}

// An ID of the given bits, the first the lowest bit of the first byte (as the encoding lays
// them), padded with zeros to 80.
std::string idofbits(std::string bits) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    bits.resize(84, '0');
    unsigned char bytes[11] = {};
    for (int i = 0; i < 80; ++i)
        if (bits[static_cast<size_t>(i)] == '1') bytes[i / 8] |= static_cast<unsigned char>(1 << (i % 8));
    std::string id;
    for (int g = 0; g < 14; ++g) {
        int v = 0;
        for (int k = 0; k < 6; ++k) {
            int b = g * 6 + k;
            v = v << 1 | (b < 80 ? bytes[b / 8] >> (7 - b % 8) & 1 : 0);
        }
        id += alphabet[v];
    }
    return id;
}

std::string ones(int n) { return std::string(static_cast<size_t>(n), '1'); }
std::string zeros(int n) { return std::string(static_cast<size_t>(n), '0'); }

TEST(PositionId, MalformedIdsAreRefused) {
    struct Bad {
        std::string id;
        const char* why;  // nullptr: a position
    };
    const Bad cases[] = {
        {"", "14 characters"},
        {"4HPwATDgc/ABM", "14 characters"},
        {"4HPwATDgc/ABMAA", "14 characters"},
        {"4HPwATDgc/AB=A", "alphabet"},
        {"4HPwATDgc/AB A", "alphabet"},
        {"4HPwATDgc-ABMA", "alphabet"},
        {std::string("4HPwATDgc/AB\xc3\xa9", 14), "alphabet"},
        {"4HPwATDgc/ABMB", "past its 80"},  // a padding bit set
        {"//////////////", "past its 80"},
        {idofbits(ones(16)), "more than 15"},
        {idofbits(ones(8) + "0" + ones(8)), "more than 15"},
        {idofbits(zeros(25) + ones(10) + "0" + ones(6)), "more than 15"},  // the side on roll
        {idofbits(zeros(50) + "1"), "left over"},
        {idofbits(zeros(79) + "1"), "left over"},
        // The side not on roll on its 1 point, which is the other's 24 point.
        {idofbits("10" + zeros(24) + zeros(23) + "10"), "one point"},
        {idofbits("10" + zeros(24) + zeros(22) + "10"), nullptr},   // its 23: no clash
        {idofbits(ones(15) + zeros(25) + ones(15) + zeros(25)), nullptr},  // all 80 bits used
        {idofbits(""), nullptr},
    };
    for (const Bad& c : cases) {
        std::string error;
        auto p = positionfromid(c.id, YOU, &error);
        if (!c.why) {
            EXPECT_TRUE(p) << c.id << ": " << error;
            continue;
        }
        EXPECT_FALSE(p) << c.id;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.id << ": " << error;
    }
    EXPECT_FALSE(positionfromid("4HPwATDgc/ABMA", 0));
}

TEST(PositionId, EveryPositionComesBack) {
    // Stones placed by a fixed sequence over all 28 places: bars, trays, crowded points.
    unsigned x = 12345;
    auto next = [&](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    for (int trial = 0; trial < 2000; ++trial) {
        position p;
        for (int side : {ME, YOU}) {
            for (int k = 0; k < 15; ++k) {
                // The side's own numbering: 0 borne off, 1 to 24 its points, 25 its bar.
                int own = static_cast<int>(next(26));
                int place = own == 0 ? (side == ME ? METRAY : YOUTRAY) : side == ME ? own : 25 - own;
                point& pt = p.board[place];
                if (pt.stones && pt.owner != side) continue;  // the other side is there
                pt = {static_cast<short>(pt.stones + 1), static_cast<short>(side)};
            }
            int tray = side == ME ? METRAY : YOUTRAY, placed = 0;
            for (const point& pt : p.board) placed += pt.owner == side ? pt.stones : 0;
            if (placed < 15) p.board[tray].stones = static_cast<short>(p.board[tray].stones + 15 - placed);
            if (p.board[tray].stones) p.board[tray].owner = static_cast<short>(side);
        }
        for (int onroll : {ME, YOU}) {
            std::string id = positionid(p, onroll);
            ASSERT_EQ(id.size(), 14u) << trial;
            auto back = positionfromid(id, onroll);
            ASSERT_TRUE(back) << id;
            position want = p;
            want.tomove = onroll;
            ASSERT_EQ(*back, want) << id;
        }
    }
}

std::string show(const matchstate& m) {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "cube %d owner %d onroll %d crawford %d state %d turn %d doubled %d resigned %d dice %d%d "
                  "length %d score %d-%d",
                  m.cubevalue, m.cubeowner, m.onroll, m.crawford, m.gamestate, m.turn, m.doubled, m.resigned,
                  m.die1, m.die2, m.matchlength, m.myscore, m.yourscore);
    return buf;
}

TEST(MatchId, KnownIdsBothWays) {
    struct Case {
        const char* name;
        matchstate m;
        const char* id;
    };
    matchstate afteropening;  // money, centred cube, YOU to roll
    matchstate example;        // 2-4 in a 9 point match, player 0 holds a 2-cube, player 1 rolled 52
    example.cubevalue = 2;
    example.cubeowner = ME;
    example.die1 = 2;
    example.die2 = 5;
    example.matchlength = 9;
    example.myscore = 2;
    example.yourscore = 4;
    matchstate offered;  // YOU doubles at 2-3 of 5, ME to answer
    offered.turn = ME;
    offered.doubled = true;
    offered.matchlength = 5;
    offered.myscore = 2;
    offered.yourscore = 3;
    const Case cases[] = {
        {"after the opening", afteropening, "cAkAAAAAAAAA"},
        {"the documented example", example, "QYkqASAAIAAA"},
        {"a double offered", offered, "cBGgACAAGAAA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchid(c.m), c.id) << c.name;
        auto back = matchfromid(c.id);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(show(*back), show(c.m)) << c.name;
        EXPECT_TRUE(*back == c.m) << c.name;
    }
}

TEST(MatchId, StatesAndIdsRefused) {
    matchstate m;
    auto with = [&](auto change) {
        matchstate c = m;
        change(c);
        return matchid(c);
    };
    EXPECT_EQ(with([](matchstate& c) { c.cubevalue = 3; }), "");
    EXPECT_EQ(with([](matchstate& c) { c.cubevalue = 65536; }), "");
    EXPECT_EQ(with([](matchstate& c) { c.cubeowner = 7; }), "");
    EXPECT_EQ(with([](matchstate& c) { c.die1 = 7; }), "");
    EXPECT_EQ(with([](matchstate& c) { c.matchlength = 32768; }), "");
    EXPECT_EQ(with([](matchstate& c) { c.gamestate = 5; }), "");
    EXPECT_NE(with([](matchstate& c) { c.cubevalue = 32768; }), "");

    // The example's ID with one field of the key set otherwise (offset and width in bits).
    auto withfield = [](std::string id, int offset, int width, unsigned value) {
        static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        unsigned char key[9] = {};
        for (int b = 0; b < 72; ++b)
            if (alphabet.find(id[static_cast<size_t>(b / 6)]) >> (5 - b % 6) & 1) key[b / 8] |= static_cast<unsigned char>(1 << (7 - b % 8));
        for (int k = 0; k < width; ++k) {
            int bit = offset + k;
            key[bit / 8] = static_cast<unsigned char>((key[bit / 8] & ~(1 << (bit % 8))) | (value >> k & 1) << (bit % 8));
        }
        std::string out;
        for (int g = 0; g < 12; ++g) {
            int v = 0;
            for (int k = 0; k < 6; ++k) v = v << 1 | (key[(g * 6 + k) / 8] >> (7 - (g * 6 + k) % 8) & 1);
            out += alphabet[static_cast<size_t>(v)];
        }
        return out;
    };
    const std::string example = "QYkqASAAIAAA";
    ASSERT_EQ(withfield(example, 0, 4, 1), example);
    struct Bad {
        std::string id;
        const char* why;
    };
    const Bad cases[] = {
        {"QYkqASAAIAA", "12 characters"},
        {"QYkqASAAIAAAA", "12 characters"},
        {"QYkqASAAIA.A", "alphabet"},
        {withfield(example, 4, 2, 2), "owner"},
        {withfield(example, 8, 3, 5), "state"},
        {withfield(example, 8, 3, 7), "state"},
        {withfield(example, 15, 3, 7), "dice"},
        {withfield(example, 18, 3, 0), "dice"},  // one die and not the other
    };
    for (const Bad& c : cases) {
        std::string error;
        EXPECT_FALSE(matchfromid(c.id, &error)) << c.id;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.id << ": " << error;
    }
}

}  // namespace
