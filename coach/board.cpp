#include "coach/board.h"

namespace coach {

board startboard() {
    board b;
    for (auto& s : b.side) {
        s[24] = 2;
        s[13] = 5;
        s[8] = 3;
        s[6] = 5;
    }
    return b;
}

board swapped(const board& b) {
    board r;
    for (int i = 0; i < 26; ++i) {
        r.side[0][i] = b.side[1][i];
        r.side[1][i] = b.side[0][i];
    }
    return r;
}

int pips(const board& b, int s) {
    int n = 0;
    for (int i = 1; i <= 25; ++i) n += i * b.side[s][i];
    return n;
}

int inplay(const board& b, int s) { return STONES - b.side[s][OFF]; }

namespace {

// The point furthest from off that holds a stone of s (25 for the bar), 0 when none does.
int rearmost(const board& b, int s) {
    for (int i = 25; i >= 1; --i)
        if (b.side[s][i]) return i;
    return 0;
}

}  // namespace

bool nocontact(const board& b) {
    // Side 0's rearmost stone at r0 meets side 1's at r1 while r0 + r1 > 25 (in one frame
    // side 1's rearmost stone stands at 25 - r1).
    int r0 = rearmost(b, 0), r1 = rearmost(b, 1);
    return r0 == 0 || r1 == 0 || r0 + r1 <= 25;
}

bool bothhome(const board& b) { return rearmost(b, 0) <= 6 && rearmost(b, 1) <= 6; }

bool gameover(const board& b) { return b.side[0][OFF] == STONES || b.side[1][OFF] == STONES; }

int winner(const board& b) { return b.side[0][OFF] == STONES ? 0 : 1; }

int result(const board& b) {
    const auto& loser = b.side[1 - winner(b)];
    if (loser[OFF] > 0) return 1;
    // Still on the bar or in the winner's home board (the loser's points 19 to 24).
    for (int i = 19; i <= 25; ++i)
        if (loser[i]) return 3;
    return 2;
}

board fromposition(const model::position& p, int onroll) {
    board b;
    int other = onroll == model::ME ? model::YOU : model::ME;
    const int sides[2] = {onroll, other};
    for (int s = 0; s < 2; ++s) {
        bool me = sides[s] == model::ME;
        for (int i = 1; i <= 24; ++i) {
            const model::point& pt = p.board[me ? i : 25 - i];
            if (pt.owner == sides[s]) b.side[s][i] = static_cast<std::uint8_t>(pt.stones);
        }
        const model::point& bar = p.board[me ? model::MEBAR : model::YOUBAR];
        const model::point& tray = p.board[me ? model::METRAY : model::YOUTRAY];
        // The bars and trays belong to one side each, whatever their owner field says.
        if (bar.stones > 0) b.side[s][BAR] = static_cast<std::uint8_t>(bar.stones);
        if (tray.stones > 0) b.side[s][OFF] = static_cast<std::uint8_t>(tray.stones);
    }
    return b;
}

model::position toposition(const board& b, int onroll) {
    model::position p;
    int other = onroll == model::ME ? model::YOU : model::ME;
    const int sides[2] = {onroll, other};
    for (int s = 0; s < 2; ++s) {
        bool me = sides[s] == model::ME;
        for (int i = 0; i <= 25; ++i) {
            int n = b.side[s][i];
            if (!n) continue;
            int place = i == OFF ? (me ? model::METRAY : model::YOUTRAY) : (me ? i : 25 - i);
            p.board[place] = {static_cast<short>(n), static_cast<short>(sides[s])};
        }
    }
    return p;
}

std::uint64_t digest(const board& b) {
    // FNV-1a over the 52 counts.
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& s : b.side)
        for (std::uint8_t n : s) {
            h ^= n;
            h *= 1099511628211ull;
        }
    return h;
}

}  // namespace coach
