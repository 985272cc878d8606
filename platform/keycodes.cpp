// The PC's side of the keys: scan codes of the function keys in their modifier groups, of
// Alt with a letter and of the xterm-style sequences, and the table of a terminal's own
// sequences built from its key capabilities.
#include <cstring>

#include "platform/keydecoder.h"
#include "platform/platform.h"

namespace platform {

namespace keys {

namespace {
// PC scan codes of F1..F10 and F11/F12 in each modifier group.
int fnscan(int n, int group) {
    static const int f1[4] = {0x3B, 0x54, 0x5E, 0x68};        // plain, Shift, Ctrl, Alt
    static const int f11[4][2] = {{0x85, 0x86}, {0x87, 0x88}, {0x89, 0x8A}, {0x8B, 0x8C}};
    if (n >= 1 && n <= 10) return f1[group] + n - 1;
    if (n == 11 || n == 12) return f11[group][n - 11];
    return -1;
}

// The xterm modifier parameter (1 + shift 1, alt 2, ctrl 4) as a DOS group: Ctrl wins over
// Alt, Alt over Shift, since a PC keyboard has only one scan code per key and shift state.
int modgroup(int m) {
    if (m < 2) return MODNONE;
    int bits = m - 1;
    if (bits & 4) return MODCTRL;
    if (bits & 2) return MODALT;
    if (bits & 1) return MODSHIFT;
    return MODNONE;
}
}  // namespace


int ncursesfunction(int n) {
    // ncurses numbers the modified function keys in blocks of twelve: Shift, Ctrl,
    // Ctrl+Shift, Alt, Alt+Shift.
    if (n < 1 || n > 63) return -1;
    int block = (n - 1) / 12, fn = (n - 1) % 12 + 1;
    static const int group[6] = {MODNONE, MODSHIFT, MODCTRL, MODCTRL, MODALT, MODALT};
    return fnscan(fn, group[block]);
}

int vt220function(int n) {
    if (n >= 1 && n <= 10) return fnscan(n, MODNONE);
    if (n >= 11 && n <= 20) return fnscan(n - 10, MODSHIFT);
    return -1;
}

int altletter(int c) {
    static const char rows[3][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int first[3] = {0x10, 0x1E, 0x2C};
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c) return first[r] + i;
    return -1;
}

int csi(char intro, const std::string& params, char final) {
    int p[4] = {0, 0, 0, 0};
    int np = 0;
    for (char c : params) {
        if (c >= '0' && c <= '9') {
            if (np < 4) p[np] = p[np] * 10 + (c - '0');
        } else if (c == ';') {
            ++np;
        } else {
            return -1;
        }
    }
    if (!params.empty()) ++np;
    int mod = np >= 2 ? p[1] : 1;
    int group = modgroup(mod);
    if (intro == 'O' && np == 1 && p[0] > 1 && p[0] <= 8) group = modgroup(p[0]);  // ESC O 2 P
    switch (final) {
    case 'P': return fnscan(1, group);
    case 'Q': return fnscan(2, group);
    case 'R': return fnscan(3, group);
    case 'S': return fnscan(4, group);
    case 'A': return 0x48;
    case 'B': return 0x50;
    case 'C': return 0x4D;
    case 'D': return 0x4B;
    case 'H': return 0x47;
    case 'F': return 0x4F;
    case 'E': return 0x4C;  // the keypad's centre key
    case 'Z': return 0x0F;  // Shift-Tab
    case '~':
        if (intro != '[') return -1;
        switch (p[0]) {
        case 1: case 7: return 0x47;
        case 2: return 0x52;
        case 3: return 0x53;
        case 4: case 8: return 0x4F;
        case 5: return 0x49;
        case 6: return 0x51;
        case 11: case 12: case 13: case 14: case 15: return fnscan(p[0] - 10, group);
        case 17: case 18: case 19: case 20: case 21: return fnscan(p[0] - 11, group);
        case 23: case 24: return fnscan(p[0] - 12, group);
        default: return -1;
        }
    default: return -1;
    }
}

int cp437fromunicode(char32_t u) {
    if (u < 0xA0 || u > 0x2600) return -1;
    for (int b = 0x80; b < 256; ++b)
        if (cp437unicode(static_cast<std::uint8_t>(b)) == u) return b;
    return -1;
}

}  // namespace keys

namespace {

// The cursor and editing keys by capability name.
struct named {
    const char* name;
    int key;
};
const named FIXED[] = {
    {"kcuu1", EXTENDED | 0x48}, {"kcud1", EXTENDED | 0x50}, {"kcub1", EXTENDED | 0x4B},
    {"kcuf1", EXTENDED | 0x4D}, {"khome", EXTENDED | 0x47}, {"kend", EXTENDED | 0x4F},
    {"kpp", EXTENDED | 0x49},   {"knp", EXTENDED | 0x51},   {"kich1", EXTENDED | 0x52},
    {"kdch1", EXTENDED | 0x53}, {"kcbt", EXTENDED | 0x0F},  {"ka1", EXTENDED | 0x47},
    {"ka3", EXTENDED | 0x49},   {"kb2", EXTENDED | 0x4C},   {"kc1", EXTENDED | 0x4F},
    {"kc3", EXTENDED | 0x51},   {"kbs", 8},                 {"kent", 13},
};
// The modified cursor keys (kUP3 Alt-Up, kUP5 Ctrl-Up, ...): the PC gives them no codes of
// their own here, so they count as the plain key.
const named MODIFIED[] = {
    {"kUP", EXTENDED | 0x48},  {"kDN", EXTENDED | 0x50},  {"kLFT", EXTENDED | 0x4B},
    {"kRIT", EXTENDED | 0x4D}, {"kHOM", EXTENDED | 0x47}, {"kEND", EXTENDED | 0x4F},
    {"kPRV", EXTENDED | 0x49}, {"kNXT", EXTENDED | 0x51}, {"kIC", EXTENDED | 0x52},
    {"kDC", EXTENDED | 0x53},
};

int keyofname(const std::string& name, bool vt220) {
    if (name.size() > 2 && name[0] == 'k' && name[1] == 'f') {
        int n = 0;
        for (std::size_t i = 2; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9' || n > 100) return NOKEY;
            n = n * 10 + (name[i] - '0');
        }
        int scan = vt220 ? keys::vt220function(n) : keys::ncursesfunction(n);
        return scan < 0 ? NOKEY : EXTENDED | scan;
    }
    for (const named& f : FIXED)
        if (name == f.name) return f.key;
    for (const named& m : MODIFIED) {
        std::size_t len = std::strlen(m.name);
        if (name.size() == len + 1 && name.compare(0, len, m.name) == 0 && name[len] >= '2' &&
            name[len] <= '8')
            return m.key;
    }
    return NOKEY;
}

}  // namespace

std::vector<keybinding> keytable(const std::vector<std::pair<std::string, std::string>>& caps) {
    // xterm's kf13 carries a modifier parameter (ESC [1;2P); a terminal whose kf13 has none
    // numbers its shifted keys F11 and up instead.
    bool vt220 = false;
    for (const auto& [name, bytes] : caps)
        if (name == "kf13" && !bytes.empty() && bytes.find(';') == std::string::npos) vt220 = true;
    std::vector<keybinding> table;
    for (const auto& [name, bytes] : caps) {
        // Mouse reports are read as such, and ESC alone is the Esc key.
        if (bytes.empty() || bytes == "\033" || name == "kmous") continue;
        int key = keyofname(name, vt220);
        // A single byte other than ESC keeps its own meaning (Ctrl-Z suspends, say), unless
        // the terminal sends it for Backspace or Enter.
        if (bytes[0] != '\033' && key != 8 && key != 13) continue;
        bool known = false;
        for (keybinding& b : table) {
            if (b.bytes != bytes) continue;
            known = true;
            if (b.key == NOKEY) b.key = key;  // a key the PC has wins over one it has not
        }
        if (!known) table.push_back({bytes, key});
    }
    return table;
}

}  // namespace platform
