#include "coach/net.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace coach {

namespace {

// Side a's view of whether side b holds a's point x (1 to 24): two or more of b's stones.
bool held(const board& bd, int b, int x) { return bd.side[b][25 - x] >= 2; }

// The share of the 36 rolls on which side a, if on roll, could hit a blot of the other side
// with one stone.  A stone on the bar must come in first, so only it is counted then.
float hitchance(const board& bd, int a) {
    int o = 1 - a;
    const auto& me = bd.side[a];
    const auto& op = bd.side[o];
    int targets[15], nt = 0;
    for (int q = 1; q <= 24; ++q)
        if (op[q] == 1) targets[nt++] = 25 - q;  // in a's numbering
    if (!nt) return 0.0f;
    int sources[26], ns = 0;
    if (me[BAR]) {
        sources[ns++] = BAR;
    } else {
        for (int f = 24; f >= 1; --f)
            if (me[f]) sources[ns++] = f;
    }
    int rolls = 0;
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = d1; d2 <= 6; ++d2) {
            bool hits = false;
            for (int i = 0; i < ns && !hits; ++i) {
                int f = sources[i];
                for (int j = 0; j < nt && !hits; ++j) {
                    int dist = f - targets[j];
                    if (dist <= 0) continue;
                    if (d1 == d2) {
                        if (dist % d1 || dist / d1 > 4) continue;
                        bool open = true;
                        for (int k = 1; k < dist / d1; ++k) open = open && !held(bd, o, f - k * d1);
                        hits = open;
                    } else if (dist == d1 || dist == d2) {
                        hits = true;
                    } else if (dist == d1 + d2) {
                        hits = !held(bd, o, f - d1) || !held(bd, o, f - d2);
                    }
                }
            }
            if (hits) rolls += d1 == d2 ? 1 : 2;
        }
    return rolls / 36.0f;
}

}  // namespace

void features(const board& bd, int s, float out[FEATURES]) {
    const auto& me = bd.side[s];
    out[0] = pips(bd, s) / 100.0f;
    out[1] = hitchance(bd, s);
    int rear = 0;
    for (int i = 25; i >= 1 && !rear; --i)
        if (me[i]) rear = i;
    int blocks = 0;
    for (int x = rear - 1; x >= 1 && x >= rear - 6; --x) blocks += held(bd, 1 - s, x);
    out[2] = blocks / 6.0f;
    int run = 0, longest = 0;
    for (int x = 1; x <= 24; ++x) {
        run = me[x] >= 2 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    out[3] = longest / 6.0f;
}

int encode(const board& b, input* out) {
    int n = 0;
    for (int s = 0; s < 2; ++s) {
        const auto& side = b.side[s];
        int base = s * SIDEINPUTS;
        for (int i = 1; i <= 24; ++i) {
            int c = side[i];
            if (!c) continue;
            std::uint16_t at = static_cast<std::uint16_t>(base + (i - 1) * 4);
            if (c == 1) {
                out[n++] = {at, 1.0f};
            } else {
                out[n++] = {static_cast<std::uint16_t>(at + 1), 1.0f};
                if (c >= 3) out[n++] = {static_cast<std::uint16_t>(at + 2), 1.0f};
                if (c > 3) out[n++] = {static_cast<std::uint16_t>(at + 3), (c - 3) / 2.0f};
            }
        }
        if (side[BAR]) out[n++] = {static_cast<std::uint16_t>(base + 96), side[BAR] / 2.0f};
        if (side[OFF]) out[n++] = {static_cast<std::uint16_t>(base + 97), side[OFF] / 15.0f};
        float f[FEATURES];
        features(b, s, f);
        for (int k = 0; k < FEATURES; ++k)
            if (f[k] != 0.0f) out[n++] = {static_cast<std::uint16_t>(base + POINTINPUTS + k), f[k]};
    }
    return n;
}

std::vector<float> encodedense(const board& b) {
    std::vector<float> x(INPUTS, 0.0f);
    input in[INPUTS];
    int n = encode(b, in);
    for (int i = 0; i < n; ++i) x[in[i].index] = in[i].value;
    return x;
}

net::net(int hiddenunits)
    : hidden(hiddenunits),
      w1(static_cast<size_t>(INPUTS) * hiddenunits, 0.0f),
      b1(hiddenunits, 0.0f),
      w2(static_cast<size_t>(OUTPUTS) * hiddenunits, 0.0f),
      b2(OUTPUTS, 0.0f) {}

void net::forward(const input* x, int n, float out[OUTPUTS], float* hiddenout) const {
    float h[512];
    float* hv = hiddenout ? hiddenout : h;
    std::memcpy(hv, b1.data(), sizeof(float) * hidden);
    for (int k = 0; k < n; ++k) {
        const float* row = &w1[static_cast<size_t>(x[k].index) * hidden];
        float v = x[k].value;
        for (int j = 0; j < hidden; ++j) hv[j] += v * row[j];
    }
    for (int j = 0; j < hidden; ++j) hv[j] = std::max(hv[j], 0.0f);
    for (int o = 0; o < OUTPUTS; ++o) {
        const float* row = &w2[static_cast<size_t>(o) * hidden];
        float z = b2[o];
        for (int j = 0; j < hidden; ++j) z += row[j] * hv[j];
        out[o] = logistic(z);
    }
}

void net::forward(const board& b, float out[OUTPUTS]) const {
    input x[INPUTS];
    forward(x, encode(b, x), out);
}

float equity(const float p[OUTPUTS]) {
    return 2.0f * p[WIN] - 1.0f + p[WINGAMMON] - p[LOSEGAMMON] + p[WINBACKGAMMON] - p[LOSEBACKGAMMON];
}

void flip(const float in[OUTPUTS], float out[OUTPUTS]) {
    float w = in[WIN], wg = in[WINGAMMON], wb = in[WINBACKGAMMON];
    out[WIN] = 1.0f - w;
    out[WINGAMMON] = in[LOSEGAMMON];
    out[WINBACKGAMMON] = in[LOSEBACKGAMMON];
    out[LOSEGAMMON] = wg;
    out[LOSEBACKGAMMON] = wb;
}

namespace {

void put32(std::vector<unsigned char>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
}

bool get32(const unsigned char*& p, const unsigned char* end, std::uint32_t& x) {
    if (end - p < 4) return false;
    x = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    p += 4;
    return true;
}

constexpr std::uint32_t VERSION = 1;

}  // namespace

std::vector<unsigned char> writenets(const netpair& nets) {
    std::vector<unsigned char> v = {'D', 'V', 'C', 'N'};
    put32(v, VERSION);
    for (const net* n : {&nets.contact, &nets.race}) {
        put32(v, static_cast<std::uint32_t>(n->inputs));
        put32(v, static_cast<std::uint32_t>(n->hidden));
        for (const auto* part : {&n->w1, &n->b1, &n->w2, &n->b2})
            for (float f : *part) {
                std::uint32_t bits;
                std::memcpy(&bits, &f, 4);
                put32(v, bits);
            }
    }
    return v;
}

bool readnets(const unsigned char* data, size_t size, netpair& nets, std::string& error) {
    nets = {};
    const unsigned char* p = data;
    const unsigned char* end = data + size;
    std::uint32_t version = 0;
    if (size < 8 || std::memcmp(p, "DVCN", 4) != 0) {
        error = "not a weights file";
        return false;
    }
    p += 4;
    get32(p, end, version);
    if (version != VERSION) {
        error = "weights of version " + std::to_string(version) + ", not " + std::to_string(VERSION);
        return false;
    }
    netpair read;
    for (net* n : {&read.contact, &read.race}) {
        std::uint32_t inputs, hidden;
        if (!get32(p, end, inputs) || !get32(p, end, hidden)) {
            error = "weights file cut short";
            return false;
        }
        if (inputs != INPUTS || hidden < 1 || hidden > 512) {
            error = "a net of " + std::to_string(inputs) + " inputs and " + std::to_string(hidden) +
                    " hidden units, not one of " + std::to_string(INPUTS) + " inputs";
            return false;
        }
        *n = net(static_cast<int>(hidden));
        for (auto* part : {&n->w1, &n->b1, &n->w2, &n->b2})
            for (float& f : *part) {
                std::uint32_t bits;
                if (!get32(p, end, bits)) {
                    error = "weights file cut short";
                    return false;
                }
                std::memcpy(&f, &bits, 4);
                if (!std::isfinite(f)) {
                    error = "weights file holds a value that is not a number";
                    return false;
                }
            }
    }
    if (p != end) {
        error = "weights file longer than its nets";
        return false;
    }
    nets = std::move(read);
    return true;
}

}  // namespace coach
