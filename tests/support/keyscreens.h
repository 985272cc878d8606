// The headless machine noting the whole screen each time the program reads a key: what a
// question looked like when it was answered.
#pragma once

#include <string>
#include <vector>

#include "platform/headless.h"

namespace testsupport {

class keyscreens : public platform::Headless {
public:
    keyscreens() : platform::Headless(platform::MODECOLOUR) {}
    int readkey() override {
        seen.push_back(text());
        return platform::Headless::readkey();
    }
    std::vector<std::string> seen;   // the screen at each key read, in order
};

}  // namespace testsupport
