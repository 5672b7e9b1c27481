// The handlers' boundaries: whatever their body throws, the host gets the step's safe
// answer, and the catch is counted.
#include "command/StepSetup.h"
#include "platform/CaughtExceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ExceptionBoundaryTest, AReadyHandlerStillAnswersZeroAndTheCatchIsCounted) {
    const long before = CaughtExceptionCount();
    EXPECT_EQ(0, GuardReady([] { throw std::runtime_error("ready"); }));
    EXPECT_EQ(before + 1, CaughtExceptionCount());
    EXPECT_EQ(0, GuardReady([] {}));
    EXPECT_EQ(before + 1, CaughtExceptionCount());
}

TEST(ExceptionBoundaryTest, AnExecuteHandlerKeepsItsStepAndTheCatchIsCounted) {
    const long before = CaughtExceptionCount();
    EXPECT_EQ(EXEC_CONTINUE, GuardExecute([]() -> int { throw 42; }));
    EXPECT_EQ(before + 1, CaughtExceptionCount());
    EXPECT_EQ(EXEC_DONE, GuardExecute([]() -> int { return EXEC_DONE; }));
    EXPECT_EQ(before + 1, CaughtExceptionCount());
}

}  // namespace
