// Terminal bytes as text to read: ESC as \e, the other control bytes as \xNN, a backslash
// doubled.  With `lines`, a line break before each absolute cursor motion (ESC [ row ; col H),
// so that a changed update shows as changed lines.
#pragma once

#include <cstdio>
#include <string>

namespace testing_bytes {

inline std::string escaped(const std::string& bytes, bool lines = false) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 27) {
            std::size_t j = i + 1;
            if (lines && j < bytes.size() && bytes[j] == '[') {
                ++j;
                while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
                if (j < bytes.size() && bytes[j] == 'H' && !out.empty()) out += '\n';
            }
            out += "\\e";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 32 || c == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace testing_bytes
