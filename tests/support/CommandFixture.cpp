/*
 * Puts the plug-in's globals, its registry key and the simulated host back to a known state around
 * each test, and steers the command to a chosen step. The walks build on each other: the one to
 * the Y step begins with the one to the X step, which starts the command itself, so a test calls
 * just one of them.
 */
#include "tests/support/CommandFixture.h"

#include "dimensioning/PointTable.h"
#include "settings/CommandSettings.h"
#include "tests/support/TestRegistry.h"

namespace {

// The names are tied to the functions' addresses, so the journal can be compared as text that
// stays the same between runs.
void NameHandlers(simhost::SimHost& host) {
    const std::pair<const void*, const char*> names[] = {
        {reinterpret_cast<const void*>(&OriginReady), "OriginReady"},
        {reinterpret_cast<const void*>(&OriginExecute), "OriginExecute"},
        {reinterpret_cast<const void*>(&FirstPointReady), "FirstPointReady"},
        {reinterpret_cast<const void*>(&FirstPointExecute), "FirstPointExecute"},
        {reinterpret_cast<const void*>(&NextPointReady), "NextPointReady"},
        {reinterpret_cast<const void*>(&NextPointExecute), "NextPointExecute"},
        {reinterpret_cast<const void*>(&XPlacementReady), "XPlacementReady"},
        {reinterpret_cast<const void*>(&XPlacementExecute), "XPlacementExecute"},
        {reinterpret_cast<const void*>(&YPlacementReady), "YPlacementReady"},
        {reinterpret_cast<const void*>(&YPlacementExecute), "YPlacementExecute"},
        {reinterpret_cast<const void*>(&ShapeReady), "ShapeReady"},
        {reinterpret_cast<const void*>(&ShapeExecute), "ShapeExecute"},
        {reinterpret_cast<const void*>(&ZeroHandler), "ZeroHandler"},
        {reinterpret_cast<const void*>(&EmptyHandler), "EmptyHandler"},
    };
    for (const auto& [function, name] : names) host.NameHandler(function, name);
}

}  // namespace

void CommandFixture::SetUp() {
    gPointTable = PointTable{};
    gIsCurLayer = 0;
    gLayerText.clear();
    DeletePluginKey();
    Host().Reset();
    // Comes after Reset, so the names are given to the host in its fresh state.
    NameHandlers(Host());
}

void CommandFixture::TearDown() {
    caught_.Check();
    // front() is evaluated only when the check fails, that is, when there is at least one
    // violation.
    EXPECT_TRUE(Host().ContractViolations().empty())
        << "the host saw contract misuse, first: " << Host().ContractViolations().front();
    DeletePluginKey();
}

void CommandFixture::StartCommand() {
    ASSERT_EQ(0, Host().RunStartup(Startup));
    Host().StartCommand();
}

void CommandFixture::WalkToXPlacement(std::pair<double, double> origin,
                                      const std::vector<std::pair<double, double>>& points) {
    StartCommand();
    ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(origin.first, origin.second));
    for (const auto& [x, y] : points) ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(x, y));
    // Without points, the same spot is picked twice, which sets a point and removes it again. From
    // the origin (0, 0) both picks are at (1, 1), and the confirm below then comes with no point
    // left.
    if (points.empty()) {
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(origin.first + 1.0, origin.second + 1.0));
        ASSERT_EQ(EXEC_NEXT, Host().DeliverPick(origin.first + 1.0, origin.second + 1.0));  // and taken back
    }
    ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    // EXEC_NEXT does not say which step follows, so the installed handler is checked too. The
    // casts give gtest plain pointers to compare and print.
    ASSERT_EQ(reinterpret_cast<void*>(&XPlacementExecute), reinterpret_cast<void*>(Installed()));
}

void CommandFixture::WalkToYPlacement(std::pair<double, double> origin,
                                      const std::vector<std::pair<double, double>>& points) {
    WalkToXPlacement(origin, points);
    // A confirm without a pick is enough to leave the X step.
    ASSERT_EQ(EXEC_NEXT, Host().DeliverConfirm());
    ASSERT_EQ(reinterpret_cast<void*>(&YPlacementExecute), reinterpret_cast<void*>(Installed()));
}
