// For a fixture: the plug-in's exception boundaries caught nothing while the test ran.
// A boundary that recovers quietly must not hide a fault, so every test in which no
// failure is injected checks the count; the tests that inject one do not use this.
#pragma once

#include "platform/CaughtExceptions.h"

#include <gtest/gtest.h>

class NoCaughtExceptions {
public:
    NoCaughtExceptions() : before_(CaughtExceptionCount()) {}
    void Check() const {
        EXPECT_EQ(CaughtExceptionCount(), before_) << "an exception boundary of the plug-in caught something";
    }

private:
    long before_;
};
