#include "fuzz/PluginGlobals.h"

#include "dimensioning/PointTable.h"
#include "settings/CommandSettings.h"

void ResetPluginGlobals() {
    gPointTable = PointTable{};
    gIsCurLayer = 0;
    gLayerText.clear();
}
