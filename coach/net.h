// The neural net: the inputs a board is described by, one hidden layer of rectified units, and
// five outputs through the logistic function, the side on roll's chances of winning, of
// winning a gammon and a backgammon, and of losing a gammon and a backgammon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "coach/board.h"

namespace coach {

constexpr int OUTPUTS = 5;
enum { WIN, WINGAMMON, WINBACKGAMMON, LOSEGAMMON, LOSEBACKGAMMON };

// Per side: four inputs for each of the 24 points (a blot, a point made, a spare, and half the
// stones past three), the bar (half the stones), the stones off (a fifteenth each), and the
// features below; the side on roll's inputs first.
constexpr int POINTINPUTS = 24 * 4 + 2;
constexpr int FEATURES = 4;
constexpr int SIDEINPUTS = POINTINPUTS + FEATURES;
constexpr int INPUTS = 2 * SIDEINPUTS;

// The inputs of b: at most INPUTS pairs of an input's number and its value, the zero ones
// left out.  Returns how many.
struct input {
    std::uint16_t index;
    float value;
};
int encode(const board& b, input* out);

// The same, every input in order, zeros included.
std::vector<float> encodedense(const board& b);

// The hand-made features of side s of b, as encode gives them: its pips over 100; the share of
// the 36 rolls on which it could hit a blot of the other side if it were on roll; the share of
// the six points in front of its rearmost stone that the other side holds; its longest row of
// points held, over 6.
void features(const board& b, int s, float out[FEATURES]);

struct net {
    int inputs = INPUTS, hidden = 0;
    // Input i's weights to the hidden units are w1[i * hidden ...]: a sparse input adds one
    // row.  w2 is OUTPUTS rows of hidden.
    std::vector<float> w1, b1, w2, b2;

    net() = default;
    net(int hiddenunits);

    // The five chances for the side on roll, and the hidden units' values when asked for.
    void forward(const input* x, int n, float out[OUTPUTS], float* hiddenout = nullptr) const;
    void forward(const board& b, float out[OUTPUTS]) const;

    size_t weights() const { return w1.size() + b1.size() + w2.size() + b2.size(); }
};

// The equity of five chances: a win of a single game counts 1, of a gammon 2, of a backgammon
// 3, and a loss as much the other way.
float equity(const float p[OUTPUTS]);
// The same chances seen from the other side.
void flip(const float in[OUTPUTS], float out[OUTPUTS]);

// The nets of a weights file: the one for positions in contact and the one for races.  The
// file is "DVCN", a version, then per net its inputs and hidden units as 32-bit little-endian
// integers and its floats (w1, b1, w2, b2).  Empty nets and a message for a file that does not
// fit.
struct netpair {
    net contact, race;
};
bool readnets(const unsigned char* data, size_t size, netpair& nets, std::string& error);

// 1 / (1 + e^-z), as the nets' outputs have it (coach/logistic.cpp says where e comes from).
float logistic(float z);
std::vector<unsigned char> writenets(const netpair& nets);

}  // namespace coach
