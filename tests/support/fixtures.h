// Test fixtures: the program on the headless machine, every subsystem at its start state.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "slat/slat.h"

// The console library alone, not yet initialised, on a colour "adapter".
class LibraryTest : public ::testing::Test {
protected:
    platform::Headless machine{platform::MODECOLOUR};
    void SetUp() override {
        platform::install(&machine, &machine);
        slat::resetlibrary();
    }
    void TearDown() override {
        slat::setinterrupthandler(nullptr);
        platform::install(nullptr, nullptr);
    }
};

// The library as start-up leaves it for the layers above: colour mode, with entries 10 and 13
// copied from Normal and Bold.
class StartedTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
    }
};
