// Test fixtures: the program on the headless machine, every subsystem at its start state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "slat/slat.h"

// The console library alone, not yet initialised, on a colour "adapter" of the kind Machine (the
// headless machine, or one of its kind that watches what the program does).
template <class Machine>
class LibraryTestOn : public ::testing::Test {
protected:
    Machine machine;
    void SetUp() override {
        platform::install(&machine, &machine);
        slat::resetlibrary();
    }
    void TearDown() override {
        slat::setinterrupthandler(nullptr);
        platform::install(nullptr, nullptr);
    }
};
using LibraryTest = LibraryTestOn<platform::Headless>;

// The library as start-up leaves it for the layers above: colour mode, with entries 10 and 13
// copied from Normal and Bold.
template <class Machine>
class StartedTestOn : public LibraryTestOn<Machine> {
protected:
    void SetUp() override {
        LibraryTestOn<Machine>::SetUp();
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
    }
};
using StartedTest = StartedTestOn<platform::Headless>;

// The headless machine, also keeping what the message row showed (from the prompt column,
// trailing blanks dropped) whenever the program paused: a text shown during a delay and then
// overwritten is still there to compare.
struct Watcher : platform::Headless {
    std::vector<std::string> seen;
    void sleepms(long ms) override {
        seen.push_back(messagerow());
        Headless::sleepms(ms);
    }
    std::string messagerow() const {
        std::string r = row(22);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        return r.size() > 5 ? r.substr(5) : std::string();
    }
};
