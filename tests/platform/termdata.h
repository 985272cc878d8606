// The stored terminal types (terminals.h) as the platform layer takes them: a capability
// source for the renderer and the key capabilities for the key table.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/renderer.h"
#include "platform/terminals.h"

namespace terminals {

class source : public platform::capsource {
public:
    explicit source(const terminal& t) : term(t) {}
    const char* string(const char* name) const override {
        for (const auto& [n, v] : term.strings)
            if (n == name) return v.c_str();
        return nullptr;
    }
    int number(const char* name) const override {
        return std::strcmp(name, "colors") == 0 ? term.colors : -1;
    }
    bool flag(const char* name) const override {
        if (std::strcmp(name, "am") == 0) return term.am;
        if (std::strcmp(name, "xenl") == 0) return term.xenl;
        return false;
    }

private:
    const terminal& term;
};

// The renderer's view of a stored type, every glyph one cell wide.
inline platform::rendercaps caps(const std::string& name, bool utf8) {
    bool onecell[256];
    for (bool& b : onecell) b = true;
    return platform::loadrendercaps(source(named(name)), utf8, onecell);
}

inline std::vector<std::pair<std::string, std::string>> keycaps(const std::string& name) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& [n, v] : named(name).strings)
        if (n[0] == 'k') keys.emplace_back(n, v);
    return keys;
}

}  // namespace terminals
