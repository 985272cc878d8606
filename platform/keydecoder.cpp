// How bytes become keys.  The terminal's own sequences come first, the shortest whole one
// winning, as a terminal library reads them.  What is left is read in the xterm style: ESC
// and a letter is Alt with it, ESC [ ... and ESC O ... a modified key, ESC [ < ... a mouse
// report; ESC followed by anything else is Esc, and that byte is read afresh.
#include "platform/keydecoder.h"

#include <algorithm>

namespace platform {

const char* const MOUSEON = "\033[?1006h\033[?1000h";
const char* const MOUSEOFF = "\033[?1000l\033[?1006l";

namespace {
constexpr char ESC = '\033';
// The longest parameter string of a key sequence; more is not a key.
constexpr std::size_t MAXPARAMS = 16;
// A mouse report longer than this is malformed: dropped up to its end without keeping it.
constexpr std::size_t MAXREPORT = 40;

bool isparam(char c) { return (c >= '0' && c <= '9') || c == ';'; }
bool isfinal(char c) { return c >= 0x40 && c <= 0x7E; }
bool isletter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// ECMA-48's parameter and intermediate bytes: what a report may hold before its final byte.
bool inreport(char c) { return c >= 0x20 && c <= 0x3F; }

// "b;x;y" with a final M (press) or m (release), or false.
bool parsemouse(const std::string& body, char final, mouseevent& m) {
    if (final != 'M' && final != 'm') return false;
    long v[3] = {0, 0, 0};
    int n = 0, digits = 0;
    for (char c : body) {
        if (c == ';') {
            if (digits == 0 || ++n > 2) return false;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 5) return false;
            v[n] = v[n] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    if (n != 2 || digits == 0 || v[1] < 1 || v[2] < 1) return false;
    int b = static_cast<int>(v[0]);
    m.col = static_cast<int>(v[1]) - 1;
    m.row = static_cast<int>(v[2]) - 1;
    m.press = final == 'M';
    m.motion = (b & 32) != 0;
    m.mods = ((b & 4) ? 1u : 0u) | ((b & 8) ? 2u : 0u) | ((b & 16) ? 4u : 0u);
    m.button = (b & 3) + ((b & 64) ? 4 : 0) + ((b & 128) ? 8 : 0);
    return true;
}
}  // namespace

keydecoder::keydecoder(std::vector<keybinding> t, bool u) : table(std::move(t)), utf8(u) {
    // In byte order, so that a lookup is a few binary searches.
    std::stable_sort(table.begin(), table.end(),
                     [](const keybinding& a, const keybinding& b) { return a.bytes < b.bytes; });
}

void keydecoder::feed(const std::uint8_t* bytes, std::size_t n) {
    pend.append(reinterpret_cast<const char*>(bytes), n);
    process(false);
}

void keydecoder::expire() {
    discarding = false;
    process(true);
}

bool keydecoder::next(keyevent& e) {
    if (out.empty()) return false;
    e = out.front();
    out.pop_front();
    return true;
}

void keydecoder::clear() {
    pend.clear();
    discarding = false;
    out.clear();
}

keydecoder::match keydecoder::lookup(std::size_t from) const {
    match m;
    auto before = [](const keybinding& b, const std::string& s) { return b.bytes < s; };
    std::size_t have = pend.size() - from;
    // The shortest sequence of the table that the bytes begin with, or else whether one
    // begins with all of them; as soon as none begins with the first n, no longer one can.
    for (std::size_t n = 1; n <= have; ++n) {
        std::string head = pend.substr(from, n);
        auto it = std::lower_bound(table.begin(), table.end(), head, before);
        if (it == table.end() || it->bytes.compare(0, n, head) != 0) return m;
        if (it->bytes.size() == n) {
            m.length = n;
            m.key = it->key;
            return m;
        }
    }
    m.prefix = have > 0;
    return m;
}

void keydecoder::process(bool final) {
    while (!pend.empty()) {
        if (discarding) {
            // The rest of an overlong mouse report, up to and with its final byte.
            std::size_t i = 0;
            while (i < pend.size() && inreport(pend[i])) ++i;
            if (i == pend.size()) {
                pend.clear();
                return;
            }
            discarding = false;
            pend.erase(0, isfinal(pend[i]) ? i + 1 : i);
            continue;
        }
        std::size_t used = step(final);
        if (used == 0) return;  // the start of a sequence: wait for more, or for expire()
        pend.erase(0, used);
    }
}

std::size_t keydecoder::step(bool final) {
    match m = lookup(0);
    if (m.length) {
        if (m.key != NOKEY) key(m.key);
        return m.length;
    }
    if (m.prefix && !final) return 0;
    if (pend[0] == ESC) return escape(final);
    return character(final);
}

std::size_t keydecoder::escape(bool final) {
    if (pend.size() == 1) {
        if (!final) return 0;
        key(27);
        return 1;
    }
    // A sequence of the terminal's right after the ESC: the ESC is Esc, and then that key.
    match m = lookup(1);
    if (m.length) {
        key(27);
        return 1;
    }
    if (m.prefix && !final) return 0;
    char c = pend[1];
    if (c == '[' || c == 'O') return sequence(final);
    if (isletter(c)) {
        key(EXTENDED | keys::altletter(c));
        return 2;
    }
    key(27);
    return 1;
}

std::size_t keydecoder::sequence(bool final) {
    char intro = pend[1];
    if (intro == '[' && pend.size() >= 3 && pend[2] == '<') return mousereport(final);
    std::size_t i = 2;
    while (i < pend.size() && isparam(pend[i]) && i - 2 < MAXPARAMS) ++i;
    if (i == pend.size()) {
        if (!final) return 0;
        // Cut off: ESC O alone is Alt-O; ESC [ is Esc and a bracket; the digits are typed.
        if (intro == 'O') {
            key(EXTENDED | keys::altletter('O'));
        } else {
            key(27);
            key('[');
        }
        bytes(2, i);
        return i;
    }
    char c = pend[i];
    if (!isparam(c) && isfinal(c)) {
        int scan = keys::csi(intro, pend.substr(2, i - 2), c);
        if (scan >= 0) key(EXTENDED | scan);  // an unknown sequence gives nothing, not garbage
        return i + 1;
    }
    // Not a sequence after all: what was typed, and the byte that broke it is read afresh.
    key(27);
    bytes(1, i);
    return i;
}

std::size_t keydecoder::mousereport(bool final) {
    std::size_t i = 3;
    while (i < pend.size() && inreport(pend[i])) ++i;
    if (i == pend.size()) {
        if (final) return i;  // cut off: dropped whole
        if (i > MAXREPORT) discarding = true;
        return discarding ? i : 0;
    }
    char c = pend[i];
    if (!isfinal(c)) return i;  // broken off by another byte, which is read afresh
    keyevent e;
    e.kind = keyevent::MOUSE;
    if (parsemouse(pend.substr(3, i - 3), c, e.mouse)) out.push_back(e);
    return i + 1;
}

std::size_t keydecoder::character(bool final) {
    auto b = static_cast<std::uint8_t>(pend[0]);
    if (b < 0x80) {
        switch (b) {
        case 3: out.push_back({keyevent::INTERRUPT, 0, {}}); break;  // never a key
        case 26: out.push_back({keyevent::SUSPEND, 0, {}}); break;
        case 127: key(8); break;
        case 10: key(13); break;  // a terminal sending LF for Enter
        default: key(b); break;
        }
        return 1;
    }
    if (!utf8) return 1;  // the locale cannot say what it is
    std::size_t n = b >= 0xC2 && b <= 0xDF   ? 2
                    : b >= 0xE0 && b <= 0xEF ? 3
                    : b >= 0xF0 && b <= 0xF4 ? 4
                                             : 0;
    if (n == 0) return 1;
    char32_t u = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        if (k >= pend.size()) return final ? k : 0;
        auto c = static_cast<std::uint8_t>(pend[k]);
        if ((c & 0xC0) != 0x80) return k;  // broken off: the new byte is read afresh
        u = (u << 6) | (c & 0x3F);
    }
    // An overlong form is no character (and the PC has none of the surrogates).
    bool overlong = (n == 3 && u < 0x800) || (n == 4 && u < 0x10000);
    int pc = overlong ? -1 : keys::cp437fromunicode(u);
    if (pc >= 0) key(pc);
    return n;
}

}  // namespace platform
