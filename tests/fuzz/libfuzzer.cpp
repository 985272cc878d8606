// The libFuzzer entry: the input's first byte picks the set-up (bit 0 black-and-white,
// bit 1 a monochrome adapter, bit 2 no manual), the rest is the key stream in the format of
// fuzzdriver.h.  Findings replay with keyfuzz --replay.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzzdriver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The manual is looked for in the current folder, as the game does.
    const char* root = std::getenv("DORVALE_SOURCE_DIR");
    if (chdir(root ? root : DORVALE_SOURCE_DIR) != 0) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::runconfig config;
    std::size_t used = fuzz::configfrombytes(data, size, config);
    fuzz::keysource* source = fuzz::makereplay(data + used, size - used);
    fuzz::runprogram(*source, config);
    fuzz::freesource(source);
    return 0;
}
