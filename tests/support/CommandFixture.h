// A fresh plug-in and a fresh stand-in host for every test, with every handler
// named in the journal and the plug-in's registry key removed.
#pragma once

#include "command/StepHandlers.h"
#include "simhost/core/SimHost.h"
#include "tests/support/CallExpectations.h"
#include "tests/support/NoCaughtExceptions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class CommandFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    simhost::SimHost& Host() { return simhost::SimHost::Instance(); }
    const std::vector<simhost::HostCall>& Calls() { return Host().Calls(); }

    // Startup, then the command's first ready handler.
    void StartCommand();
    // From the origin pick through the picks to the X placement step.
    void WalkToXPlacement(std::pair<double, double> origin,
                          const std::vector<std::pair<double, double>>& points);
    // ... and on to the Y placement step by a confirm at the X step.
    void WalkToYPlacement(std::pair<double, double> origin,
                          const std::vector<std::pair<double, double>>& points);

    ExecuteHandler Installed() { return Host().InstalledExecute(); }

private:
    NoCaughtExceptions caught_;
};
