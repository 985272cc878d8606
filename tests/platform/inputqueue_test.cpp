// The queue of keys and clicks a backend has taken in: its order, and the limit of the
// type-ahead, counted in keys.
#include "platform/inputqueue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::inputqueue;
using platform::mouseevent;

mouseevent button(int b, bool press) {
    mouseevent m;
    m.button = b;
    m.press = press;
    return m;
}

// What the queue holds, oldest first: a key byte as its value, a press as "P<button>", a
// release as "R<button>".
std::string drain(inputqueue& q) {
    std::string out;
    for (;;) {
        mouseevent m;
        if (q.readmouse(m)) {
            out += (m.press ? "P" : "R") + std::to_string(m.button) + " ";
            continue;
        }
        int b = q.readkey();
        if (b < 0) return out;
        out += std::to_string(b) + " ";
    }
}

TEST(InputQueue, HoldsAsManyKeysAsItsLimitWhateverTheirBytes) {
    const struct {
        const char* what;
        int keys;         // of `code`, one after another
        int code;
        std::size_t kept;
    } cases[] = {
        {"bytes", 20, 'j', 3},
        {"extended keys, two bytes each", 5, platform::EXTENDED | 0x3B, 3},
        {"exactly the limit", 3, 'j', 3},
        {"fewer", 2, 'j', 2},
    };
    for (const auto& c : cases) {
        inputqueue q(3);
        std::size_t queued = 0;
        for (int i = 0; i < c.keys; ++i) queued += q.key(c.code) ? 1 : 0;
        EXPECT_EQ(queued, c.kept) << c.what;
        EXPECT_EQ(q.keys(), c.kept) << c.what;
        std::string want;
        for (std::size_t i = 0; i < c.kept; ++i)
            want += (c.code & platform::EXTENDED) ? "0 59 " : std::to_string(c.code) + " ";
        EXPECT_EQ(drain(q), want) << c.what;
        EXPECT_EQ(q.keys(), 0u) << c.what;
    }
}

TEST(InputQueue, AKeyReadMakesRoomForOne) {
    inputqueue q(2);
    EXPECT_TRUE(q.key('a'));
    EXPECT_TRUE(q.key(platform::EXTENDED | 0x49));
    EXPECT_FALSE(q.key('b'));
    EXPECT_EQ(q.readkey(), 'a');
    EXPECT_TRUE(q.key('c'));
    EXPECT_FALSE(q.key('d'));
    // Half an extended key read still holds its place.
    EXPECT_EQ(q.readkey(), 0);
    EXPECT_FALSE(q.key('e'));
    EXPECT_EQ(q.readkey(), 0x49);
    EXPECT_TRUE(q.key('f'));
    EXPECT_EQ(drain(q), "99 102 ");
}

TEST(InputQueue, AClickCountsAsOneKeyByItsPress) {
    inputqueue q(2);
    EXPECT_TRUE(q.key('a'));
    EXPECT_TRUE(q.mouse(button(0, true)));
    // Full: the release of a press that waits still comes with it.
    EXPECT_TRUE(q.mouse(button(0, false)));
    EXPECT_FALSE(q.key('b'));
    // A press that finds the queue full is dropped, and its release after it.
    EXPECT_FALSE(q.mouse(button(2, true)));
    EXPECT_EQ(q.readkey(), 'a');
    EXPECT_FALSE(q.mouse(button(2, false)));
    EXPECT_TRUE(q.mouse(button(1, true)));
    EXPECT_TRUE(q.mouse(button(1, false)));
    EXPECT_EQ(drain(q), "P0 R0 P1 R1 ");
    // A release whose press was read already is the reader's to see.
    EXPECT_TRUE(q.mouse(button(0, false)));
    EXPECT_EQ(q.keys(), 0u);
    EXPECT_EQ(drain(q), "R0 ");
}

TEST(InputQueue, ReadingKeysPassesClicksOverAndFreesTheirPlace) {
    inputqueue q(2);
    q.mouse(button(0, true));
    q.mouse(button(0, false));
    q.key('x');
    EXPECT_EQ(q.readkeypassingclicks(), 'x');
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(q.key('y'));
    EXPECT_TRUE(q.key('z'));
}

TEST(InputQueue, WithoutALimitNothingIsDropped) {
    inputqueue q;
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(q.key('k')) << i;
    EXPECT_EQ(q.keys(), 1000u);
}

}  // namespace
