/*
 * Checks that ModuleResourceScope makes the plug-in's module the current resource module while it
 * lives, and on destruction puts back what was current before, also when one scope is nested in
 * another.
 */
#include "platform/dialog/ModuleResources.h"
#include "platform/dialog/ResourceLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleResourceScopeTest, MakesThePluginCurrentAndRestoresThePrevious) {
    EXPECT_EQ(CurrentResourceModule(), ProcessResourceModule());
    {
        ModuleResourceScope outer;
        EXPECT_EQ(CurrentResourceModule(), PluginResourceModule());
        {
            ModuleResourceScope inner;
            EXPECT_EQ(CurrentResourceModule(), PluginResourceModule());
        }
        // Fails if the inner scope went back to the process module instead of the one it had
        // found.
        EXPECT_EQ(CurrentResourceModule(), PluginResourceModule());
    }
    EXPECT_EQ(CurrentResourceModule(), ProcessResourceModule());
}

}  // namespace
