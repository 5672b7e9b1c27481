// A fresh stand-in host for tests of its drawings, with one way to put an ordinate
// dimension into it as the plug-in would.
#pragma once

#include "host/RynLib.h"
#include "simhost/core/SimHost.h"

#include <gtest/gtest.h>

#include <cstring>

class DrawingFixture : public ::testing::Test {
protected:
    void SetUp() override { Host().Reset(); }
    simhost::SimHost& Host() { return simhost::SimHost::Instance(); }

    // A dimension measured from (0, 0) to (mx, my), its row `offset` from the origin.
    int Dimension(int segment, double mx, double my, double offset, double angle) {
        AdditionPointRecord record;
        std::memset(&record, 0, sizeof record);
        record.measuredPoint.x = mx;
        record.measuredPoint.y = my;
        record.placementOffset = offset;
        record.angle = angle;
        return RynDimCreateAdditionPoint(segment, &record, 0);
    }
};
