/*
 * Checks how the command registers with the host. Startup passes the origin step's ready handler
 * together with two handlers that do nothing, and turns the host's answer into its own: 1 becomes
 * 0, and a refusal, 0, becomes -1.
 */
#include "tests/support/CommandFixture.h"

namespace {

using StartupTest = CommandFixture;

TEST_F(StartupTest, RegistersTheOriginStepWithTheTwoTrivialHandlers) {
    EXPECT_EQ(0, Host().RunStartup(Startup));
    EXPECT_CALLS(Calls(), {Call("RynCtlRegisterRynLib2(OriginReady, ZeroHandler, EmptyHandler) = 1")});
    EXPECT_EQ(reinterpret_cast<void*>(&OriginReady), reinterpret_cast<void*>(Host().RegisteredFirstReady()));
}

TEST_F(StartupTest, AnswersMinusOneWhenTheHostRefusesAndDoesNothingElse) {
    Host().Faults().refuseRegistration = true;
    EXPECT_EQ(-1, Host().RunStartup(Startup));
    EXPECT_CALLS(Calls(), {Call("RynCtlRegisterRynLib2(OriginReady, ZeroHandler, EmptyHandler) = 0")});
}

TEST_F(StartupTest, TheTrivialHandlersDoNothing) {
    EXPECT_EQ(0, ZeroHandler());
    EmptyHandler();
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
