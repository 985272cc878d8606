// The board model alone, without a screen: positions laid by hand, and a events of the hooks the
// model calls, in their order.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/rules.h"

struct Stack {
    int p, n, side;
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model::resetmodel();
        model::setcoordinates();
        events.clear();
    }
    void TearDown() override { model::resetmodel(); }

    // Only the given stacks on the board; everything else empty.  The hooks are not called.
    static void position(std::initializer_list<Stack> stacks) {
        for (auto& pt : model::board) pt.stones = pt.owner = 0;
        for (const Stack& s : stacks) {
            model::board[s.p].stones = static_cast<short>(s.n);
            model::board[s.p].owner = static_cast<short>(s.side);
        }
    }

    // Every hook the model offers, each writing one entry to the events: "point 5 3/1" (with the
    // point's contents as the hook saw them), "pips 1 167", "hit 10 2", "win 1 24".
    static void recordhooks() {
        model::setpointhook([](int p) {
            events.push_back("point " + std::to_string(p) + " " +
                          std::to_string(model::board[p].stones) + "/" +
                          std::to_string(model::board[p].owner));
        });
        model::setpipshook([](int side, int pips) {
            events.push_back("pips " + std::to_string(side) + " " + std::to_string(pips));
        });
        model::sethithook([](int p, int side) {
            events.push_back("hit " + std::to_string(p) + " " + std::to_string(side) + " " +
                          std::to_string(model::board[p].stones));
        });
        model::setwinhook([](int winner, int far) {
            events.push_back("win " + std::to_string(winner) + " " + std::to_string(far));
        });
    }

    static inline std::vector<std::string> events;
};
