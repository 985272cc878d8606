// The nets' outputs squashed by the logistic function, with the maths library's own expf
// loaded when the coach first evaluates: linked in, libm would be mapped and relocated at
// every start of the program (some 300 kB of its pages resident), for a coach that is off
// unless asked for.  It is the same expf either way, so the nets give the figures they were
// trained with, to the last bit.
#include <cmath>
#include <stdexcept>
#include <string>

#include "coach/net.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace coach {

namespace {

using expfn = float (*)(float);

#if !defined(__EMSCRIPTEN__)
expfn loadexpf() {
    void* lib = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    void* fn = lib ? dlsym(lib, "expf") : nullptr;
    if (!fn) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("the coach cannot load expf from libm.so.6: ") + (why ? why : "no reason given"));
    }
    return reinterpret_cast<expfn>(fn);
}
#endif

}  // namespace

float logistic(float z) {
#if defined(__EMSCRIPTEN__)
    // The page's maths are compiled into its WebAssembly: nothing to load.
    return 1.0f / (1.0f + std::exp(-z));
#else
    static const expfn expf = loadexpf();
    return 1.0f / (1.0f + expf(-z));
#endif
}

}  // namespace coach
