// Weights read from a file, for the trainer and the benchmarks (the program has its nets
// compiled in): false, with the reason in `error`, for a file that cannot be read or holds no
// nets of this build.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "coach/net.h"

namespace coach {

inline bool readnetfile(const std::string& path, netpair& nets, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<unsigned char> data;
    try {
        data.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {  // a folder, an I/O error: the stream buffer throws
        error = "cannot read " + path;
        return false;
    }
    if (!readnets(data.data(), data.size(), nets, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace coach
