#include "model/positionid.h"

#include <algorithm>
#include <cstdint>

namespace model {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A string of bits, the first one the lowest bit of the first byte.
template <int BYTES>
struct bits {
    std::uint8_t byte[BYTES] = {};
    int length = 0;

    bool push(int bit) {
        if (length >= BYTES * 8) return false;
        if (bit) byte[length / 8] |= static_cast<std::uint8_t>(1u << (length % 8));
        ++length;
        return true;
    }
    int at(int i) const { return byte[i / 8] >> (i % 8) & 1; }
    // n bits from i as a number, the first the lowest.
    unsigned field(int i, int n) const {
        unsigned v = 0;
        for (int k = 0; k < n; ++k) v |= static_cast<unsigned>(at(i + k)) << k;
        return v;
    }
    void setfield(int i, int n, unsigned v) {
        for (int k = 0; k < n; ++k)
            if (v >> k & 1) byte[(i + k) / 8] |= static_cast<std::uint8_t>(1u << ((i + k) % 8));
    }

    // Base64 of the bytes, without the padding characters.
    std::string text() const {
        std::string out;
        int total = BYTES * 8;
        for (int i = 0; i < total; i += 6) {
            unsigned v = 0;
            for (int k = 0; k < 6; ++k) {
                int b = i + k;  // the bytes are read high bit first
                int bit = b < total ? byte[b / 8] >> (7 - b % 8) & 1 : 0;
                v = v << 1 | static_cast<unsigned>(bit);
            }
            out += ALPHABET[v];
        }
        return out;
    }

    // The inverse of text(): NOCHARACTER for a character outside the alphabet, PADDING for
    // bits past the last byte that are not zero.
    enum outcome { READ, NOCHARACTER, PADDING };
    outcome read(std::string_view s) {
        int total = BYTES * 8;
        for (size_t c = 0; c < s.size(); ++c) {
            char ch = s[c];
            int v = ch >= 'A' && ch <= 'Z'   ? ch - 'A'
                    : ch >= 'a' && ch <= 'z' ? ch - 'a' + 26
                    : ch >= '0' && ch <= '9' ? ch - '0' + 52
                    : ch == '+'              ? 62
                    : ch == '/'              ? 63
                                             : -1;
            if (v < 0) return NOCHARACTER;
            for (int k = 0; k < 6; ++k) {
                int b = static_cast<int>(c) * 6 + k;
                int bit = v >> (5 - k) & 1;
                if (b >= total) {
                    if (bit) return PADDING;
                    continue;
                }
                if (bit) byte[b / 8] |= static_cast<std::uint8_t>(1u << (7 - b % 8));
            }
        }
        return READ;
    }
};

constexpr int IDLENGTH = 14, MATCHIDLENGTH = 12;

// The board place of side's own point i (1 to 24 counted from its last point, 25 its bar).
int place(int side, int i) { return side == ME ? i : 25 - i; }
int tray(int side) { return side == ME ? METRAY : YOUTRAY; }

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::string positionid(const position& p, int onroll) {
    if (onroll != ME && onroll != YOU) return "";
    int other = onroll == ME ? YOU : ME;
    // A stone's owner must be a side, and a bar or tray only its own side's.
    for (int k = 0; k < POINTS; ++k) {
        const point& pt = p.board[k];
        if (pt.stones < 0 || pt.stones > 15) return "";
        if (pt.stones == 0) continue;
        if (pt.owner != ME && pt.owner != YOU) return "";
        if ((k == MEBAR || k == METRAY) && pt.owner != ME) return "";
        if ((k == YOUBAR || k == YOUTRAY) && pt.owner != YOU) return "";
    }
    bits<10> key;
    for (int side : {other, onroll}) {
        int inplay = 0;
        for (int i = 1; i <= 25; ++i) {
            const point& pt = p.board[place(side, i)];
            int n = pt.owner == side ? pt.stones : 0;
            inplay += n;
            if (inplay > 15) return "";
            for (int k = 0; k < n; ++k) key.push(1);
            key.push(0);
        }
        if (inplay + p.board[tray(side)].stones > 15) return "";
    }
    return key.text().substr(0, IDLENGTH);
}

std::optional<position> positionfromid(std::string_view id, int onroll, std::string* error) {
    if (onroll != ME && onroll != YOU) return fail(error, "no side on roll"), std::nullopt;
    if (id.size() != IDLENGTH) return fail(error, "a position ID has 14 characters"), std::nullopt;
    bits<10> key;
    switch (key.read(id)) {
    case bits<10>::NOCHARACTER: return fail(error, "not a position ID: a character outside its alphabet"), std::nullopt;
    case bits<10>::PADDING: return fail(error, "not a position ID: bits left over past its 80"), std::nullopt;
    case bits<10>::READ: break;
    }
    position p;
    int other = onroll == ME ? YOU : ME;
    int at = 0;
    for (int side : {other, onroll}) {
        int inplay = 0;
        for (int i = 1; i <= 25; ++i) {
            int n = 0;
            while (at < 80 && key.at(at)) {
                ++n;
                ++at;
            }
            if (at >= 80) return fail(error, "not a position ID: its points do not fit"), std::nullopt;
            ++at;  // the zero that closes the point
            inplay += n;
            if (inplay > 15) return fail(error, "more than 15 stones of a side"), std::nullopt;
            if (!n) continue;
            point& pt = p.board[place(side, i)];
            if (pt.stones) return fail(error, "both sides on one point"), std::nullopt;
            pt = {static_cast<short>(n), static_cast<short>(side)};
        }
        if (inplay < 15) p.board[tray(side)] = {static_cast<short>(15 - inplay), static_cast<short>(side)};
    }
    for (; at < 80; ++at)
        if (key.at(at)) return fail(error, "not a position ID: bits left over after the points"), std::nullopt;
    p.tomove = onroll;
    return p;
}

namespace {

// Bit offsets and widths of the match key's fields.
enum : int {
    CUBE = 0, OWNER = 4, DICEOWNER = 6, CRAWFORD = 7, STATE = 8, TURN = 11, DOUBLED = 12,
    RESIGNED = 13, DIE1 = 15, DIE2 = 18, LENGTH = 21, SCORE0 = 36, SCORE1 = 51
};

int player(int side) { return side == ME ? 0 : 1; }
int side(unsigned player) { return player ? YOU : ME; }

}  // namespace

std::string matchid(const matchstate& m) {
    int log = 0;
    while (log < 16 && (1 << log) != m.cubevalue) ++log;
    bool sides = (m.onroll == ME || m.onroll == YOU) && (m.turn == ME || m.turn == YOU) &&
                 (m.cubeowner == 0 || m.cubeowner == ME || m.cubeowner == YOU);
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (log > 15 || !sides || !in(m.gamestate, 0, 4) || !in(m.resigned, 0, 3) || !in(m.die1, 0, 6) ||
        !in(m.die2, 0, 6) || !in(m.matchlength, 0, 32767) || !in(m.myscore, 0, 32767) ||
        !in(m.yourscore, 0, 32767))
        return "";
    bits<9> key;
    key.setfield(CUBE, 4, static_cast<unsigned>(log));
    key.setfield(OWNER, 2, m.cubeowner == 0 ? 3u : static_cast<unsigned>(player(m.cubeowner)));
    key.setfield(DICEOWNER, 1, static_cast<unsigned>(player(m.onroll)));
    key.setfield(CRAWFORD, 1, m.crawford);
    key.setfield(STATE, 3, static_cast<unsigned>(m.gamestate));
    key.setfield(TURN, 1, static_cast<unsigned>(player(m.turn)));
    key.setfield(DOUBLED, 1, m.doubled);
    key.setfield(RESIGNED, 2, static_cast<unsigned>(m.resigned));
    key.setfield(DIE1, 3, static_cast<unsigned>(std::max(m.die1, m.die2)));
    key.setfield(DIE2, 3, static_cast<unsigned>(std::min(m.die1, m.die2)));
    key.setfield(LENGTH, 15, static_cast<unsigned>(m.matchlength));
    key.setfield(SCORE0, 15, static_cast<unsigned>(m.myscore));
    key.setfield(SCORE1, 15, static_cast<unsigned>(m.yourscore));
    return key.text();
}

std::optional<matchstate> matchfromid(std::string_view id, std::string* error) {
    if (id.size() != MATCHIDLENGTH) return fail(error, "a match ID has 12 characters"), std::nullopt;
    bits<9> key;
    // The six bits past the fields are left alone: gnubg's own scripting sets one of them.
    if (key.read(id) != bits<9>::READ) return fail(error, "not a match ID: a character outside its alphabet"), std::nullopt;
    matchstate m;
    m.cubevalue = 1 << key.field(CUBE, 4);
    unsigned owner = key.field(OWNER, 2);
    if (owner == 2) return fail(error, "not a match ID: no such owner of the cube"), std::nullopt;
    m.cubeowner = owner == 3 ? 0 : side(owner);
    m.onroll = side(key.field(DICEOWNER, 1));
    m.crawford = key.field(CRAWFORD, 1);
    m.gamestate = static_cast<int>(key.field(STATE, 3));
    if (m.gamestate > matchstate::DROPPED) return fail(error, "not a match ID: no such state of the game"), std::nullopt;
    m.turn = side(key.field(TURN, 1));
    m.doubled = key.field(DOUBLED, 1);
    m.resigned = static_cast<int>(key.field(RESIGNED, 2));
    m.die1 = static_cast<int>(std::min(key.field(DIE1, 3), key.field(DIE2, 3)));
    m.die2 = static_cast<int>(std::max(key.field(DIE1, 3), key.field(DIE2, 3)));
    if (m.die1 > 6 || m.die2 > 6 || (m.die1 == 0) != (m.die2 == 0))
        return fail(error, "not a match ID: dice that no roll shows"), std::nullopt;
    m.matchlength = static_cast<int>(key.field(LENGTH, 15));
    m.myscore = static_cast<int>(key.field(SCORE0, 15));
    m.yourscore = static_cast<int>(key.field(SCORE1, 15));
    return m;
}

}  // namespace model
