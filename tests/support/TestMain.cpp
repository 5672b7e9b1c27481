// The main of every GoogleTest program of ours: the tests run in the environment they
// need (tests/support/TestEnvironment.h).
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const TestEnvironment environment;
    if (!environment.Ready()) return 1;
    return RUN_ALL_TESTS();
}
