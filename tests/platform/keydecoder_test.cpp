// The key decoder: what each tested terminal type sends for the PC's keys, the xterm-style
// forms and Alt whatever the table says, the escape delay, UTF-8, the control keys, mouse
// reports, and the malformed and cut-off input that must give nothing stray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/termdata.h"

namespace {

using platform::EXTENDED;
using platform::keydecoder;
using platform::keyevent;

constexpr int X(int scan) { return EXTENDED | scan; }
// What a test expects: key codes, or these for the events that are not keys.
constexpr int INTR = -100, SUSP = -101, MOUSE = -102;

std::vector<int> drain(keydecoder& d) {
    std::vector<int> got;
    keyevent e;
    while (d.next(e))
        got.push_back(e.kind == keyevent::KEY ? e.key
                      : e.kind == keyevent::INTERRUPT ? INTR
                      : e.kind == keyevent::SUSPEND   ? SUSP
                                                      : MOUSE);
    return got;
}

// The events of `bytes`, after which the escape delay runs out; fed whole and byte by byte,
// which must agree.
std::vector<int> decode(const std::vector<platform::keybinding>& table, const std::string& bytes,
                        bool utf8 = true) {
    keydecoder whole(table, utf8);
    whole.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    whole.expire();
    std::vector<int> got = drain(whole);
    keydecoder single(table, utf8);
    std::vector<int> one;
    for (unsigned char c : bytes) {
        single.feed(c);
        for (int k : drain(single)) one.push_back(k);
    }
    single.expire();
    for (int k : drain(single)) one.push_back(k);
    EXPECT_EQ(got, one) << "fed whole and byte by byte differ for " << ::testing::PrintToString(bytes);
    EXPECT_FALSE(whole.waiting());
    return got;
}

std::vector<platform::keybinding> tableof(const std::string& term) {
    return platform::keytable(terminals::keycaps(term));
}

// The PC key each key capability stands for, in xterm's numbering of the function keys.
const std::vector<std::pair<std::string, int>> EXPECTED = {
    {"kf1", X(0x3B)},  {"kf2", X(0x3C)},  {"kf5", X(0x3F)},  {"kf10", X(0x44)},
    {"kf11", X(0x85)}, {"kf12", X(0x86)}, {"kf13", X(0x54)}, {"kf14", X(0x55)},
    {"kf22", X(0x5D)}, {"kf23", X(0x87)}, {"kf25", X(0x5E)}, {"kf29", X(0x62)},
    {"kf34", X(0x67)}, {"kf37", X(0x5E)}, {"kf46", X(0x67)}, {"kf49", X(0x68)},
    {"kf52", X(0x6B)}, {"kf58", X(0x71)}, {"kf61", X(0x68)}, {"kf63", X(0x6A)},
    {"kcuu1", X(0x48)}, {"kcud1", X(0x50)}, {"kcub1", X(0x4B)}, {"kcuf1", X(0x4D)},
    {"khome", X(0x47)}, {"kend", X(0x4F)}, {"kpp", X(0x49)},   {"knp", X(0x51)},
    {"kich1", X(0x52)}, {"kdch1", X(0x53)}, {"kcbt", X(0x0F)}, {"ka1", X(0x47)},
    {"ka3", X(0x49)},  {"kb2", X(0x4C)},  {"kc1", X(0x4F)},  {"kc3", X(0x51)},
    {"kbs", 8},        {"kent", 13},      {"kUP5", X(0x48)}, {"kDN3", X(0x50)},
    {"kLFT7", X(0x4B)}, {"kRIT5", X(0x4D)}, {"kHOM3", X(0x47)}, {"kEND6", X(0x4F)},
    {"kPRV5", X(0x49)}, {"kNXT3", X(0x51)}, {"kIC5", X(0x52)}, {"kDC7", X(0x53)},
};
// The Linux console sends Shift-F1..F10 as F11..F20.
const std::vector<std::pair<std::string, int>> LINUXSHIFT = {
    {"kf11", X(0x54)}, {"kf12", X(0x55)}, {"kf13", X(0x56)}, {"kf20", X(0x5D)},
};

// The expected key of a capability of a terminal type; -1 for one the table above leaves out.
int expected(const std::string& term, const std::string& name) {
    if (term == "linux" && name.size() == 4 && name.rfind("kf", 0) == 0 && name >= "kf11" &&
        name <= "kf20") {
        for (const auto& e : LINUXSHIFT)
            if (e.first == name) return e.second;
        return -1;
    }
    for (const auto& e : EXPECTED)
        if (e.first == name) return e.second;
    return -1;
}

TEST(KeyDecoder, EveryKeyOfEachTestedTerminalType) {
    for (const auto& t : terminals::all()) {
        auto table = tableof(t.name);
        std::string all;
        std::vector<int> want;
        for (const auto& [name, bytes] : terminals::keycaps(t.name)) {
            int expect = expected(t.name, name);
            if (expect == -1) continue;
            EXPECT_EQ(decode(table, bytes), std::vector<int>{expect}) << t.name << " " << name;
            all += bytes;
            want.push_back(expect);
        }
        // One after another with no pause between, as a paste or a fast typist sends them.
        EXPECT_EQ(decode(table, all), want) << t.name;
        EXPECT_GE(want.size(), 14u) << t.name;
    }
}

TEST(KeyDecoder, KeysOfTheTerminalThatThePcLacksGiveNothing) {
    struct Case {
        const char* term;
        const char* cap;
    } cases[] = {
        {"xterm-256color", "kri"},  {"xterm-256color", "kLFT"}, {"xterm-256color", "kbeg"},
        {"xterm-256color", "kpADD"}, {"xterm-256color", "kp5"}, {"tmux-256color", "kDC"},
        {"vt100", "kf0"},           {"xterm", "kmous"},         {"linux", "kmous"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        for (const auto& [n, v] : terminals::keycaps(c.term))
            if (n == c.cap) bytes = v;
        ASSERT_FALSE(bytes.empty()) << c.term << " has no " << c.cap;
        // A tab after it: a letter could be the end of the mouse report that kmous begins.
        EXPECT_EQ(decode(tableof(c.term), bytes + "\t"), (std::vector<int>{9})) << c.term << " " << c.cap;
    }
}

// Newer terminfo names the focus reports of the xterm family (kxIN, kxOUT); with or without
// them in the table, a report gives nothing.
TEST(KeyDecoder, FocusReportsGiveNothingWithOrWithoutTheirEntries) {
    auto caps = terminals::keycaps("xterm-256color");
    const auto without = platform::keytable(caps);
    caps.push_back({"kxIN", "\033[I"});
    caps.push_back({"kxOUT", "\033[O"});
    const auto with = platform::keytable(caps);
    for (const auto* table : {&without, &with})
        EXPECT_EQ(decode(*table, "\033[Ia\033[O\033[A"), (std::vector<int>{'a', X(0x48)}));
}

TEST(KeyDecoder, XtermFormsAndAltWhateverTheTableSays) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\033[1;2P", {X(0x54)}},  {"\033O2P", {X(0x54)}},   {"\033[15;5~", {X(0x62)}},
        {"\033[21;3~", {X(0x71)}}, {"\033[24;5~", {X(0x8A)}}, {"\033[5~", {X(0x49)}},
        {"\033[1;5C", {X(0x4D)}},  {"\033[Z", {X(0x0F)}},     {"\033OP", {X(0x3B)}},
        {"\033[99~", {}},          {"\033[q", {}},            {"\033n", {X(0x31)}},
        {"\033N", {X(0x31)}},      {"\033q", {X(0x10)}},      {"\033z", {X(0x2C)}},
        {"\0331", {27, '1'}},      {"\033\033", {27, 27}},    {"\033 ", {27, ' '}},
    };
    for (const char* term : {"", "xterm-256color", "screen-256color", "linux", "vt100"}) {
        auto table = *term ? tableof(term) : std::vector<platform::keybinding>{};
        for (const Case& c : cases) {
            // The Linux console's ESC [ Z is kcbt2, a key of its own that the PC lacks.
            if (std::string(term) == "linux" && std::string(c.bytes) == "\033[Z") continue;
            EXPECT_EQ(decode(table, c.bytes), c.keys) << term << " " << c.bytes + 1;
        }
    }
}

TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
    // The Linux console's ESC [ 2 3 ~ is Shift-F1, where xterm's would be F11; its F1 is
    // ESC [ [ A; and with xterm's table ESC ESC O A is Esc and then Up.
    EXPECT_EQ(decode(tableof("linux"), "\033[23~"), std::vector<int>{X(0x54)});
    EXPECT_EQ(decode({}, "\033[23~"), std::vector<int>{X(0x85)});
    EXPECT_EQ(decode(tableof("linux"), "\033[[A"), std::vector<int>{X(0x3B)});
    EXPECT_EQ(decode(tableof("xterm-256color"), "\033\033OA"), (std::vector<int>{27, X(0x48)}));
    EXPECT_EQ(decode(tableof("xterm-256color"), "\033\177"), (std::vector<int>{27, 8}));
    // Shift-Up is a key of xterm's table that the PC lacks; without the table it is Up.
    EXPECT_EQ(decode(tableof("xterm-256color"), "\033[1;2A"), std::vector<int>{});
    EXPECT_EQ(decode({}, "\033[1;2A"), std::vector<int>{X(0x48)});
}

TEST(KeyDecoder, WhatStartsASequenceWaitsForTheEscapeDelay) {
    for (const char* start : {"\033", "\033[", "\033[1;", "\033O", "\033[<0;1"}) {
        keydecoder d(tableof("xterm-256color"), true);
        d.feed(reinterpret_cast<const std::uint8_t*>(start), std::string(start).size());
        EXPECT_TRUE(d.waiting()) << start + 1;
        EXPECT_TRUE(drain(d).empty()) << start + 1;
    }
    keydecoder d(tableof("xterm-256color"), true);
    // The rest arriving in time completes it.
    d.feed('\033');
    d.feed('[');
    d.feed('1');
    d.feed(';');
    d.feed('2');
    EXPECT_TRUE(drain(d).empty());
    d.feed('P');
    EXPECT_FALSE(d.waiting());
    EXPECT_EQ(drain(d), std::vector<int>{X(0x54)});
}

TEST(KeyDecoder, ACutOffSequenceIsReadAsWhatWasTyped) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\033", {27}},                        // Esc alone, once the delay has passed
        {"\033O", {X(0x18)}},                  // Alt-O
        {"\033O5", {X(0x18), '5'}},
        {"\033[", {27, '['}},
        {"\033[1;", {27, '[', '1', ';'}},
        {"\033[1;2", {27, '[', '1', ';', '2'}},  // a prefix of xterm's Shift-F1
        {"\033[[", {}},                        // the Linux console's F1 cut short
        {"\033[1\001", {27, '[', '1', 1}},     // broken off by another byte
        {"\033[12345678901234567", {27, '[', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
                                    '1', '2', '3', '4', '5', '6', '7'}},  // too long a sequence
    };
    for (const char* term : {"", "xterm-256color", "linux"})
        for (const Case& c : cases) {
            EXPECT_EQ(decode(*term ? tableof(term) : std::vector<platform::keybinding>{}, c.bytes), c.keys)
                << term << " " << c.bytes + 1;
        }
}

TEST(KeyDecoder, ControlKeysAndEvents) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\003", {INTR}},            {"\032", {SUSP}},           {"\177", {8}},
        {"\010", {8}},               {"\n", {13}},               {"\r", {13}},
        {"\t", {9}},                 {"\025\030", {21, 24}},     {"a\003b", {'a', INTR, 'b'}},
        {"\033\003", {27, INTR}},    {"\033[1\003", {27, '[', '1', INTR}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(tableof("tmux-256color"), c.bytes), c.keys) << c.bytes;
    // A zero byte (Ctrl-Space) is a key like any other.
    EXPECT_EQ(decode({}, std::string(1, '\0')), std::vector<int>{0});
}

TEST(KeyDecoder, Utf8BecomesThePcCharacter) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\xc3\xa9", {0x82}},              // é
        {"\xc3\x87x", {0x80, 'x'}},         // Ç
        {"\xe2\x96\x93", {0xB2}},           // the dark shade
        {"\xcf\x80", {0xE3}},               // pi
        {"\xc2\xa0", {0xFF}},               // no-break space
        {"\xe2\x82\xac", {}},               // the euro sign: the PC has none
        {"\xe2\x98\xba", {}},               // the smiling face is a control byte's glyph
        {"\xc3", {}},                       // cut off
        {"\xe2\x96", {}},
        {"\xc3" "A", {'A'}},                // broken off: the new byte is read afresh
        {"\xe2\x96\033n", {X(0x31)}},
        {"\xff\xfe" "a", {'a'}},            // never a lead byte
        {"\x80\xbf" "a", {'a'}},            // continuation bytes alone
        {"\xe0\x82\xa0", {}},               // an overlong no-break space
        {"\xf0\x9f\x98\x80", {}},           // beyond the PC's characters
    };
    for (const Case& c : cases) EXPECT_EQ(decode({}, c.bytes), c.keys) << c.bytes;
    // Without a UTF-8 locale nothing above ASCII can be told.
    EXPECT_EQ(decode({}, "\xc3\xa9" "a\xe9", false), std::vector<int>{'a'});
}

TEST(KeyDecoder, MouseReportsAreOneEventEach) {
    struct Case {
        const char* bytes;
        int row, col, button;
        bool press, motion;
        unsigned mods;
    } cases[] = {
        {"\033[<0;10;5M", 4, 9, 0, true, false, 0},
        {"\033[<0;10;5m", 4, 9, 0, false, false, 0},
        {"\033[<2;1;1M", 0, 0, 2, true, false, 0},
        {"\033[<64;80;25M", 24, 79, 4, true, false, 0},   // the wheel
        {"\033[<65;3;4M", 3, 2, 5, true, false, 0},
        {"\033[<128;1;1M", 0, 0, 8, true, false, 0},      // a button beyond the wheel
        {"\033[<20;7;8M", 7, 6, 0, true, false, 5},       // Ctrl and Shift
        {"\033[<35;300;200M", 199, 299, 3, true, true, 0}, // a motion with no button
        {"\033[<8;2;2m", 1, 1, 0, false, false, 2},
    };
    for (const Case& c : cases) {
        keydecoder d(tableof("xterm-256color"), true);
        std::string bytes = std::string(c.bytes) + "k";
        d.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        keyevent e;
        ASSERT_TRUE(d.next(e)) << c.bytes + 1;
        ASSERT_EQ(e.kind, keyevent::MOUSE) << c.bytes + 1;
        EXPECT_EQ(e.mouse.row, c.row) << c.bytes + 1;
        EXPECT_EQ(e.mouse.col, c.col) << c.bytes + 1;
        EXPECT_EQ(e.mouse.button, c.button) << c.bytes + 1;
        EXPECT_EQ(e.mouse.press, c.press) << c.bytes + 1;
        EXPECT_EQ(e.mouse.motion, c.motion) << c.bytes + 1;
        EXPECT_EQ(e.mouse.mods, c.mods) << c.bytes + 1;
        ASSERT_TRUE(d.next(e));
        EXPECT_EQ(e.kind, keyevent::KEY);
        EXPECT_EQ(e.key, 'k');
        EXPECT_FALSE(d.next(e));
    }
}

TEST(KeyDecoder, MalformedOrCutOffMouseReportsAreDroppedWhole) {
    const std::string overlong = "\033[<" + std::string(100, '1') + ";1;1M";
    struct Case {
        std::string bytes;
        std::vector<int> keys;  // after the report a tab is typed (9), which a letter could not be
    } cases[] = {
        {"\033[<0;1M", {9}},           // two numbers
        {"\033[<0;1;1;1M", {9}},       // four
        {"\033[<;1;1M", {9}},          // an empty one
        {"\033[<0;1;M", {9}},
        {"\033[<0;0;1M", {9}},         // columns count from 1
        {"\033[<0;1;0m", {9}},
        {"\033[<0;1;1X", {9}},         // not M or m
        {"\033[<0;1a;1M", {';', '1', 'M', 9}},  // ended by the a; what follows is typed
        {"\033[<0;1:1M", {9}},         // a colon
        {"\033[<0;1;1<M", {9}},
        {"\033[<1;123456;1M", {9}},    // a number too long
        {overlong, {9}},
        {"\033[<", {9}},               // cut off, then the delay passed (below)
        {"\033[<0;1", {9}},
        {"\033[<0;1;1", {9}},
        {"\033[<0;1\033n", {X(0x31), 9}},    // broken off by Alt-N
        {"\033[<0;1\003", {INTR, 9}},        // and by Ctrl-C
        {"\033[<0;1\xc3\xa9", {0x82, 9}},
    };
    for (const Case& c : cases) {
        // Fed with the tab at once, and with the delay passing before it.
        EXPECT_EQ(decode(tableof("xterm-256color"), c.bytes + "\t"), c.keys)
            << ::testing::PrintToString(c.bytes);
        keydecoder d(tableof("xterm-256color"), true);
        d.feed(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        d.expire();
        d.feed(9);
        EXPECT_EQ(drain(d), c.keys) << ::testing::PrintToString(c.bytes) << " with the delay";
    }
}

}  // namespace
