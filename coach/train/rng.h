// A small fast generator for the dice of training and benchmark games: each game gets its own
// stream from the seed and its number, so a game is the same whichever thread plays it.
#pragma once

#include <cstdint>

namespace coach {

struct rng {
    std::uint64_t s[4];

    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    rng(std::uint64_t seed, std::uint64_t stream) {
        std::uint64_t x = seed * 0x2545f4914f6cdd1dull ^ (stream + 0x632be59bd9b4e019ull);
        for (auto& w : s) w = splitmix(x);
    }

    std::uint64_t next() {  // xoshiro256**
        std::uint64_t r = rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return r;
    }

    // 0 to n-1, without the bias of a plain modulo.
    std::uint32_t below(std::uint32_t n) {
        std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t r;
        do r = next();
        while (r >= limit);
        return static_cast<std::uint32_t>(r % n);
    }

    int die() { return static_cast<int>(below(6)) + 1; }

    // Uniform in [0, 1).
    double uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }

    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};

}  // namespace coach
