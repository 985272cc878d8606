// The evaluator's parts: the bear-off table against chances worked out by hand, the net's
// inputs for a table of positions, its forward pass on a net small enough to do by hand, the
// weights file, and the compiled-in nets on positions whose verdict is not in doubt.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "coach/evaluator.h"
#include "laid.h"

namespace {

using namespace coach;


const bearofftable& table() {
    static const bearofftable built;  // a few tenths of a second: once for all the tests
    return built;
}

std::vector<double> turns(std::initializer_list<int> home, bool first = false) {
    std::uint8_t h[6] = {};
    int i = 0;
    for (int n : home) h[i++] = static_cast<std::uint8_t>(n);
    int p = bearofftable::index(h);
    const std::uint16_t* d = first ? table().first(p) : table().finish(p);
    std::vector<double> v;
    for (int t = 0; t < 5; ++t) v.push_back(d[t] / 65535.0);
    return v;
}

TEST(BearOff, TheIndexCountsEverySetOfStonesOnce) {
    std::vector<bool> seen(bearofftable::POSITIONS, false);
    int sets = 0;
    std::uint8_t h[6];
    for (int a = 0; a <= 15; ++a)
        for (int b = 0; a + b <= 15; ++b)
            for (int c = 0; a + b + c <= 15; ++c)
                for (int d = 0; a + b + c + d <= 15; ++d)
                    for (int e = 0; a + b + c + d + e <= 15; ++e)
                        for (int f = 0; a + b + c + d + e + f <= 15; ++f) {
                            h[0] = static_cast<std::uint8_t>(a), h[1] = static_cast<std::uint8_t>(b);
                            h[2] = static_cast<std::uint8_t>(c), h[3] = static_cast<std::uint8_t>(d);
                            h[4] = static_cast<std::uint8_t>(e), h[5] = static_cast<std::uint8_t>(f);
                            int i = bearofftable::index(h);
                            ASSERT_GE(i, 0);
                            ASSERT_LT(i, bearofftable::POSITIONS);
                            ASSERT_FALSE(seen[static_cast<size_t>(i)]);
                            seen[static_cast<size_t>(i)] = true;
                            ++sets;
                        }
    EXPECT_EQ(sets, bearofftable::POSITIONS);
}

TEST(BearOff, ChancesWorkedOutByHand) {
    const double tol = 1.0 / 65535;
    struct Case {
        const char* name;
        std::vector<double> got, want;  // chances of 0, 1, 2, 3, 4 turns
    };
    const Case cases[] = {
        {"nothing left", turns({0}), {1, 0, 0, 0, 0}},
        {"one on the 1 point", turns({1}), {0, 1, 0, 0, 0}},
        // Every roll but 1-1, 1-2, 1-3, 1-4 and 2-3 (9 of 36) reaches 6 at once; after any of
        // those the stone is at 2 or lower, off with the next roll.
        {"one on the 6 point", turns({0, 0, 0, 0, 0, 1}), {0, 27.0 / 36, 9.0 / 36, 0, 0}},
        // Two on the 6 point go in one turn only with 3-3, 4-4, 5-5 or 6-6.
        {"two on the 6 point", turns({0, 0, 0, 0, 0, 2}), {0, 4.0 / 36, -1, -1, -1}},
        // Two on the 1 point: any roll.  Three: only a doublet takes them all at once.
        {"two on the 1 point", turns({2}), {0, 1, 0, 0, 0}},
        {"three on the 1 point", turns({3}), {0, 6.0 / 36, 30.0 / 36, 0, 0}},
        {"first off, one on the 1 point", turns({1}, true), {0, 1, 0, 0, 0}},
        // The first of two on the 6 point: with a 6 (11 rolls), 5-1 or 4-2 (4), or a doublet of
        // 2 to 5 (6-5-4-2-off; 6-3-off; both to 2, then one off; both to 1, then one off).
        {"first off, two on the 6 point", turns({0, 0, 0, 0, 0, 2}, true), {0, 19.0 / 36, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        for (size_t t = 0; t < c.want.size(); ++t)
            if (c.want[t] >= 0) {
                EXPECT_NEAR(c.got[t], c.want[t], tol) << c.name << ", " << t << " turns";
            }
    }
    // Every distribution adds up to one.
    for (int p : {0, 1, 500, 20000, bearofftable::POSITIONS - 1}) {
        double sum = 0, firstsum = 0;
        for (int t = 0; t < bearofftable::TURNS; ++t) {
            sum += table().finish(p)[t] / 65535.0;
            firstsum += table().first(p)[t] / 65535.0;
        }
        EXPECT_NEAR(sum, 1.0, bearofftable::TURNS * tol) << p;
        EXPECT_NEAR(firstsum, 1.0, bearofftable::TURNS * tol) << p;
    }
}

TEST(BearOff, ARaceOfBothSidesHome) {
    float p[OUTPUTS];
    // Side 0 on roll with one stone on its 6 point against the same: it wins unless it misses
    // (9 of 36) and the other then does not (27 of 36).
    table().evaluate(laid({{0, 6, 1}, {1, 6, 1}}), p);
    EXPECT_NEAR(p[WIN], 1 - 9.0 / 36 * 27.0 / 36, 1e-4);
    EXPECT_EQ(p[WINGAMMON], 0);  // both have stones off
    EXPECT_EQ(p[LOSEGAMMON], 0);
    // All fifteen of the other side still on, one of ours left: a gammon for certain.
    table().evaluate(laid({{0, 1, 1}, {1, 6, 15}}), p);
    EXPECT_NEAR(p[WIN], 1, 1e-4);
    EXPECT_NEAR(p[WINGAMMON], 1, 1e-4);
    // The other way round: the other side is off with its next roll whatever it is, so ours,
    // fifteen on the 6 point, loses, and a gammon unless a stone of it gets off in its one
    // turn: with a 6 (11 rolls), 5-1 or 4-2 (4), 2-2 or 3-3.
    table().evaluate(laid({{0, 6, 15}, {1, 1, 1}}), p);
    EXPECT_LT(p[WIN], 1e-4);
    EXPECT_NEAR(p[LOSEGAMMON], 1 - 17.0 / 36, 1e-3);
}

TEST(Inputs, ATableOfPositions) {
    struct Want {
        int index;
        float value;
    };
    struct Case {
        const char* name;
        board b;
        std::vector<Want> want;  // among the inputs, exactly these of the point, bar and off ones
    };
    const int S = SIDEINPUTS;
    const Case cases[] = {
        {"start",
         startboard(),
         {{23 * 4 + 1, 1}, {12 * 4 + 1, 1}, {12 * 4 + 2, 1}, {12 * 4 + 3, 1}, {7 * 4 + 1, 1}, {7 * 4 + 2, 1},
          {5 * 4 + 1, 1}, {5 * 4 + 2, 1}, {5 * 4 + 3, 1},
          {S + 23 * 4 + 1, 1}, {S + 12 * 4 + 1, 1}, {S + 12 * 4 + 2, 1}, {S + 12 * 4 + 3, 1}, {S + 7 * 4 + 1, 1},
          {S + 7 * 4 + 2, 1}, {S + 5 * 4 + 1, 1}, {S + 5 * 4 + 2, 1}, {S + 5 * 4 + 3, 1}}},
        {"bars and trays",
         laid({{0, 25, 3}, {0, 1, 1}, {1, 25, 1}, {1, 24, 9}}),
         {{96, 1.5f}, {97, 11.0f / 15}, {0, 1}, {S + 96, 0.5f}, {S + 97, 5.0f / 15}, {S + 23 * 4 + 1, 1},
          {S + 23 * 4 + 2, 1}, {S + 23 * 4 + 3, 3}}},
        {"all off but the other side's blot", laid({{1, 12, 1}}), {{97, 1}, {S + 11 * 4, 1}, {S + 97, 14.0f / 15}}},
    };
    for (const Case& c : cases) {
        std::vector<float> x = encodedense(c.b);
        ASSERT_EQ(x.size(), static_cast<size_t>(INPUTS));
        std::vector<float> want(INPUTS, 0.0f);
        for (const Want& w : c.want) want[static_cast<size_t>(w.index)] = w.value;
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < POINTINPUTS; ++i)
                EXPECT_FLOAT_EQ(x[static_cast<size_t>(s * S + i)], want[static_cast<size_t>(s * S + i)])
                    << c.name << ", input " << s * S + i;
        // The features follow each side's point inputs.
        float f[FEATURES];
        for (int s = 0; s < 2; ++s) {
            features(c.b, s, f);
            for (int k = 0; k < FEATURES; ++k)
                EXPECT_FLOAT_EQ(x[static_cast<size_t>(s * S + POINTINPUTS + k)], f[k]) << c.name;
        }
    }
    // The side on roll's inputs are the other's once the turn passes.
    board b = laid({{0, 25, 2}, {0, 7, 4}, {1, 3, 5}, {1, 20, 1}});
    std::vector<float> x = encodedense(b), y = encodedense(swapped(b));
    for (int i = 0; i < S; ++i) {
        EXPECT_FLOAT_EQ(x[static_cast<size_t>(i)], y[static_cast<size_t>(S + i)]) << i;
        EXPECT_FLOAT_EQ(x[static_cast<size_t>(S + i)], y[static_cast<size_t>(i)]) << i;
    }
}

TEST(Inputs, TheFeatures) {
    float f[FEATURES];
    // Side 0 on 24 (two) and a blot of side 1 three points in front (its own 4 point is side
    // 0's 21): a 3 hits, and so do 1-2 and 1-1 (through 23 and 22, both open): 11 + 2 + 1 rolls.
    board b = laid({{0, 24, 2}, {0, 6, 13}, {1, 4, 1}, {1, 6, 14}});
    features(b, 0, f);
    EXPECT_FLOAT_EQ(f[0], (2 * 24 + 13 * 6) / 100.0f);
    EXPECT_FLOAT_EQ(f[1], 14.0f / 36);
    // In front of side 0's stones on 24: side 1's 6 point (side 0's 19) held.
    EXPECT_FLOAT_EQ(f[2], 1.0f / 6);
    EXPECT_FLOAT_EQ(f[3], 1.0f / 6);  // its longest row: single points
    // Side 1 has no blot to hit; its longest row is one point too.
    features(b, 1, f);
    EXPECT_FLOAT_EQ(f[1], 0.0f);
    board prime = laid({{0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 7, 2}, {0, 8, 2}, {0, 9, 2}, {0, 13, 3}, {1, 24, 15}});
    features(prime, 0, f);
    EXPECT_FLOAT_EQ(f[3], 1.0f);
    // In front of side 1's stones on its 24 point: its 23 to 18, side 0's 2 to 7, of which
    // side 0 holds 4 to 7.
    features(prime, 1, f);
    EXPECT_FLOAT_EQ(f[2], 4.0f / 6);
}

TEST(Net, ForwardPassByHand) {
    // Two hidden units, inputs 0 (a blot of side 0 on its 1 point) and 97 (its stones off).
    net n(2);
    n.w1[0 * 2 + 0] = 0.5f;
    n.w1[0 * 2 + 1] = -1.0f;
    n.w1[97 * 2 + 0] = 1.5f;
    n.w1[97 * 2 + 1] = 2.0f;
    n.b1 = {0.25f, -0.5f};
    for (int o = 0; o < OUTPUTS; ++o) {
        n.w2[static_cast<size_t>(o) * 2] = 0.1f * (o + 1);
        n.w2[static_cast<size_t>(o) * 2 + 1] = -0.2f;
    }
    n.b2 = {0, 0.5f, -0.5f, 1, -1};
    input x[] = {{0, 1.0f}, {97, 14.0f / 15}};
    float out[OUTPUTS], hidden[2];
    n.forward(x, 2, out, hidden);
    // h0 = 0.25 + 0.5 + 1.5 * 14/15 = 2.15; h1 = max(0, -0.5 - 1 + 2 * 14/15) = 0.3666...
    EXPECT_NEAR(hidden[0], 2.15, 1e-6);
    EXPECT_NEAR(hidden[1], -0.5 - 1.0 + 28.0 / 15, 1e-6);
    for (int o = 0; o < OUTPUTS; ++o) {
        double z = n.b2[static_cast<size_t>(o)] + 0.1 * (o + 1) * 2.15 - 0.2 * (28.0 / 15 - 1.5);
        EXPECT_NEAR(out[o], 1 / (1 + std::exp(-z)), 1e-6) << o;
    }
    // A unit below zero is cut at zero.
    input y[] = {{0, 1.0f}};
    n.forward(y, 1, out, hidden);
    EXPECT_EQ(hidden[1], 0.0f);
}

TEST(Net, EquityAndTheOtherSide) {
    const float p[OUTPUTS] = {0.6f, 0.2f, 0.05f, 0.1f, 0.01f};
    EXPECT_NEAR(equity(p), 2 * 0.6 - 1 + 0.2 - 0.1 + 0.05 - 0.01, 1e-6);
    float q[OUTPUTS];
    flip(p, q);
    EXPECT_NEAR(equity(q), -equity(p), 1e-6);
    EXPECT_FLOAT_EQ(q[WINGAMMON], 0.1f);
    EXPECT_FLOAT_EQ(q[LOSEBACKGAMMON], 0.05f);
}

TEST(Weights, WrittenReadAndRefused) {
    netpair nets;
    nets.contact = net(3);
    nets.race = net(2);
    for (size_t i = 0; i < nets.contact.w1.size(); ++i) nets.contact.w1[i] = static_cast<float>(i) * 0.001f;
    nets.race.b2[4] = -2.5f;
    std::vector<unsigned char> file = writenets(nets);
    netpair back;
    std::string error;
    ASSERT_TRUE(readnets(file.data(), file.size(), back, error)) << error;
    EXPECT_EQ(back.contact.w1, nets.contact.w1);
    EXPECT_EQ(back.race.b2, nets.race.b2);
    EXPECT_EQ(back.race.hidden, 2);

    struct Bad {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* why;
    };
    std::vector<unsigned char> cut(file.begin(), file.end() - 1), longer = file, magic = file, version = file,
                                                                  nan = file, inputs = file;
    longer.push_back(0);
    magic[0] = 'X';
    version[4] = 9;
    inputs[8] = 7;  // the contact net's inputs
    // The first weight of the contact net: a NaN.
    nan[16] = 0x00, nan[17] = 0x00, nan[18] = 0xc0, nan[19] = 0x7f;
    const Bad cases[] = {{"empty", {}, "not a weights file"},
                         {"cut short", cut, "cut short"},
                         {"longer", longer, "longer"},
                         {"magic", magic, "not a weights file"},
                         {"version", version, "version"},
                         {"inputs", inputs, "inputs"},
                         {"not a number", nan, "not a number"}};
    for (const Bad& c : cases) {
        EXPECT_FALSE(readnets(c.bytes.data(), c.bytes.size(), back, error)) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(back.contact.hidden, 0) << c.name;
    }
}

TEST(Evaluator, TheCompiledInNets) {
    evaluator ev;
    EXPECT_GT(ev.nets().contact.hidden, 0);
    EXPECT_GT(ev.nets().race.hidden, 0);
    float p[OUTPUTS];
    // The start is close to even for the side on roll.
    ev.evaluate(startboard(), p);
    EXPECT_NEAR(equity(p), 0.0, 0.3);
    // A finished game is its result exactly, from either side.
    ev.evaluate(laid({{1, 6, 15}}), p);
    EXPECT_EQ(equity(p), 2.0f);
    ev.evaluate(swapped(laid({{1, 6, 14}, {1, 25, 1}})), p);
    EXPECT_EQ(equity(p), -3.0f);
    // Far ahead in a race, and far behind in contact with everything closed out.
    ev.evaluate(laid({{0, 3, 15}, {1, 13, 15}}), p);
    EXPECT_GT(p[WIN], 0.95f);
    board closed = laid({{0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 8, 3}, {1, 25, 3}, {1, 6, 12}});
    ev.evaluate(swapped(closed), p);
    EXPECT_LT(equity(p), -0.5f);
    // The best play of the opening 3-1 makes the 5 point.
    std::vector<play> plays;
    legalplays(startboard(), 3, 1, plays);
    EXPECT_EQ(notation(plays[static_cast<size_t>(ev.best(plays))]), "8/5 6/5");
}

}  // namespace
