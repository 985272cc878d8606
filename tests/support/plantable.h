// The table of the computer's turns in tests/opponent/plans.table: what the computer did in
// each case before its choice became a plan (see tests/README.md).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/position.h"

namespace plantable {

struct turncase {
    int line = 0;
    int persona = 0, openingmove = 0;
    model::position before;          // ME to move, with its dice
    std::vector<std::string> pauses; // the message row at each pause of the turn
    std::string final;               // the message row at the end (the move line when it won)
    model::position after;           // the board after the turn
    int winner = 0;
    std::string tones;               // "COUNT HASH" of the tones, as fingerprint() gives
};

// A board as the table writes it: one character a place, "." empty, "a".."o" ME's 1 to 15,
// "A".."O" YOU's.
inline bool parseboard(const std::string& text, model::position& pos) {
    if (text.size() != model::POINTS) return false;
    for (int p = 0; p < model::POINTS; ++p) {
        const char c = text[p];
        model::point& pt = pos.board[p];
        if (c == '.') {
            pt = {};
        } else if (c >= 'a' && c <= 'o') {
            pt = {static_cast<short>(c - 'a' + 1), static_cast<short>(model::ME)};
        } else if (c >= 'A' && c <= 'O') {
            pt = {static_cast<short>(c - 'A' + 1), static_cast<short>(model::YOU)};
        } else {
            return false;
        }
    }
    return true;
}

// The board of pos written as the table writes it.
inline std::string boardtext(const model::position& pos) {
    std::string s;
    for (const model::point& pt : pos.board)
        s += pt.stones == 0 ? '.'
                            : static_cast<char>((pt.owner == model::ME ? 'a' : 'A') + pt.stones - 1);
    return s;
}

inline std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!s.empty() && s.back() == by) parts.push_back("");
    return parts;
}

// Every case of the table; a malformed line fails the test that reads it.
inline std::vector<turncase> load() {
    const char* root = std::getenv("DORVALE_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/tests/opponent/plans.table";
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<turncase> cases;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::vector<std::string> f = split(text, '\t');
        turncase c;
        c.line = line;
        std::istringstream head(f.empty() ? "" : f[0]);
        std::string board;
        head >> c.persona >> c.openingmove >> c.before.die1 >> c.before.die2 >> board;
        bool ok = f.size() == 6 && head && parseboard(board, c.before) && parseboard(f[3], c.after);
        EXPECT_TRUE(ok) << path << ":" << line << ": malformed";
        if (!ok) continue;
        c.before.tomove = model::ME;
        if (!f[1].empty()) c.pauses = split(f[1], '|');
        c.final = f[2];
        c.winner = std::atoi(f[4].c_str());
        c.tones = f[5];
        cases.push_back(c);
    }
    EXPECT_GT(cases.size(), 1000u) << path;
    return cases;
}

}  // namespace plantable
