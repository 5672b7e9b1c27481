#include "fuzz/PluginGlobals.h"

#include "dimensioning/PointTable.h"
#include "settings/CommandSettings.h"

void ResetPluginGlobals() {
    gPointTable = PointTable{};
    gIsCurLayer = 0;
    std::string().swap(gLayerText);  // its memory too: a run frees what it allocated
}
