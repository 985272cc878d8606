// The terminal backend (first version: refuses until the real one lands).
#include "platform/backends.h"

namespace platform {

Console* openterminal(std::string& why) {
    why = "the terminal backend is not ready yet";
    return nullptr;
}

}  // namespace platform
