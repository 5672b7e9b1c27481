// A fresh stand-in host driven by the test's own fake command, handlers named.
#pragma once

#include "simhost/core/SimHost.h"
#include "tests/simhost/FakeCommand.h"

#include <gtest/gtest.h>

class FakeCommandFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        fake::Reset();
        fake::NameHandlers();
    }
    simhost::SimHost& Host() { return simhost::SimHost::Instance(); }
};
