// The key scripts of the recorded games (tests/README.md): printable characters typed as they
// stand, <Name> for a named key, <click COL ROW> for a left-button click, <wait N> for idle
// polls before the next key or click, # comments.
// Shared by the replay program and the tools that run a script elsewhere (tests/web/).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace keyscript {

struct Key {
    int code;        // getkey's code: 0x80 and above are extended keys; CLICK for a click
    int polls;       // idle polls before the key (or the click's press) is ready
    std::string shown;
    int col = 0, row = 0;   // where a click is
};

constexpr int CLICK = -1;   // a left-button click: the press, then its release

struct NamedKey {
    const char* name;
    int code;
};

// Names are matched without regard to case; F-keys and their Shift/Ctrl/Alt forms are built
// from their base codes below.
inline const NamedKey NAMEDKEYS[] = {
    {"esc", 27},     {"enter", 13},   {"space", ' '},  {"tab", 9},      {"bs", 8},
    {"lt", '<'},     {"hash", '#'},   {"home", 0xC7},  {"up", 0xC8},    {"pgup", 0xC9},
    {"left", 0xCB},  {"right", 0xCD}, {"end", 0xCF},   {"down", 0xD0},  {"pgdn", 0xD1},
    {"ins", 0xD2},   {"del", 0xD3},
};

inline std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The code of a name written between < and >, or -1.
inline int namedcode(const std::string& written) {
    std::string n = lower(written);
    for (const NamedKey& k : NAMEDKEYS)
        if (n == k.name) return k.code;
    struct Prefix {
        const char* text;
        int f1;
    } prefixes[] = {{"f", 0xBB}, {"s-f", 0xD4}, {"c-f", 0xDE}, {"a-f", 0xE8}};
    for (auto it = std::rbegin(prefixes); it != std::rend(prefixes); ++it) {
        std::size_t len = std::strlen(it->text);
        if (n.compare(0, len, it->text) != 0 || n.size() == len) continue;
        std::string digits = n.substr(len);
        if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
        int f = std::atoi(digits.c_str());
        if (f < 1 || f > 10) return -1;
        return it->f1 + f - 1;
    }
    if (n.size() == 4 && n.compare(0, 2, "0x") == 0 &&
        n.find_first_not_of("0123456789abcdef", 2) == std::string::npos) {
        int code = static_cast<int>(std::strtol(n.c_str() + 2, nullptr, 16));
        return code == 0 ? -1 : code;   // a lone 0 byte is not a key of its own
    }
    return -1;
}

// How a key is written in the transcript: printable keys as themselves, the rest by name.
inline std::string keyshown(int code) {
    for (const NamedKey& k : NAMEDKEYS)
        if (k.code == code && code != '<' && code != '#') {
            std::string n = k.name;
            if (n == "esc") return "<Esc>";
            if (n == "enter") return "<Enter>";
            if (n == "space") return "<Space>";
            if (n == "tab") return "<Tab>";
            if (n == "bs") return "<BS>";
            n[0] = static_cast<char>(n[0] - 'a' + 'A');
            return "<" + n + ">";
        }
    if (code == '<') return "<lt>";
    if (code == '#') return "<hash>";
    if (code >= 0xBB && code <= 0xC4) return "<F" + std::to_string(code - 0xBB + 1) + ">";
    const char* mods[] = {"S-", "C-", "A-"};
    for (int m = 0; m < 3; ++m) {
        int f1 = 0xD4 + 10 * m;
        if (code >= f1 && code < f1 + 10) return std::string("<") + mods[m] + "F" +
                                                 std::to_string(code - f1 + 1) + ">";
    }
    if (code > ' ' && code < 0x7F) return std::string(1, static_cast<char>(code));
    char buf[8];
    std::snprintf(buf, sizeof buf, "<0x%02X>", code);
    return buf;
}

// A click written <click COL ROW>: true with the cell in col and row, false with a reason in
// why when the words do not make a click on the screen.
inline bool parseclick(const std::string& inner, int& col, int& row, std::string& why) {
    std::istringstream in(inner.substr(5));
    std::string a, b, rest;
    in >> a >> b >> rest;
    auto number = [](const std::string& t) {
        return !t.empty() && t.size() < 4 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!number(a) || !number(b) || !rest.empty()) {
        why = "needs a column and a row";
        return false;
    }
    col = std::atoi(a.c_str());
    row = std::atoi(b.c_str());
    if (col >= platform::SCREENCOLS || row >= platform::SCREENROWS) {
        why = "is off the 80x25 screen";
        return false;
    }
    return true;
}

// The script: printable characters are typed as they stand; <Name> is a named key;
// <click COL ROW> a click of the left button on that cell; <wait N> makes the next key or
// click arrive after N idle polls (so drawn dice come out as recorded); blanks and line ends
// only separate; # starts a comment when it begins a word.
inline bool parsetext(const std::string& text, const std::string& path, std::vector<Key>& keys,
                      std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    int polls = 0;
    while (std::getline(in, line)) {
        ++lineno;
        std::size_t i = 0;
        bool wordstart = true;
        while (i < line.size()) {
            char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                wordstart = true;
                ++i;
                continue;
            }
            if (c == '#' && wordstart) break;
            wordstart = false;
            if (c == '<') {
                std::size_t close = line.find('>', i);
                if (close == std::string::npos) {
                    error = path + ":" + std::to_string(lineno) + ": '<' without '>'";
                    return false;
                }
                std::string inner = line.substr(i + 1, close - i - 1);
                i = close + 1;
                if (lower(inner).compare(0, 5, "wait ") == 0) {
                    std::string n = inner.substr(5);
                    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) {
                        error = path + ":" + std::to_string(lineno) + ": <" + inner +
                                "> needs a number of idle polls";
                        return false;
                    }
                    polls = std::atoi(n.c_str());
                    continue;
                }
                if (lower(inner).compare(0, 6, "click ") == 0) {
                    int col, row;
                    std::string why;
                    if (!parseclick(inner, col, row, why)) {
                        error = path + ":" + std::to_string(lineno) + ": <" + inner + "> " + why;
                        return false;
                    }
                    keys.push_back({CLICK, polls, "<" + inner + ">", col, row});
                    polls = 0;
                    continue;
                }
                int code = namedcode(inner);
                if (code < 0) {
                    error = path + ":" + std::to_string(lineno) + ": no key is called <" +
                            inner + ">";
                    return false;
                }
                keys.push_back({code, polls, keyshown(code)});
                polls = 0;
                continue;
            }
            unsigned char u = static_cast<unsigned char>(c);
            if (u < ' ' || u >= 0x7F) {
                error = path + ":" + std::to_string(lineno) +
                        ": only printable ASCII stands for itself; name other keys";
                return false;
            }
            keys.push_back({u, polls, keyshown(u)});
            polls = 0;
            ++i;
        }
    }
    if (polls > 0) {
        error = path + ": the last <wait> has no key or click after it";
        return false;
    }
    return true;
}

// The script's keys and clicks handed to a headless machine, each after its idle polls.
inline void give(platform::Headless& machine, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        if (k.code == CLICK)
            machine.click(k.col, k.row, k.polls);
        else
            machine.key(k.code, k.polls);
    }
}

inline bool parsescript(const std::string& path, std::vector<Key>& keys, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parsetext(text.str(), path, keys, error);
}

}  // namespace keyscript
