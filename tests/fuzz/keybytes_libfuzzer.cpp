// The libFuzzer entry for the key decoder: the input's first byte picks the terminal type's
// table and the locale, the rest is what the terminal sends (see fuzz/keybytes.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz/keybytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why = fuzz::checkkeybytes(data, size);
    if (!why.empty()) {
        std::fprintf(stderr, "keybytes: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
