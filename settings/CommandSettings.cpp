#include "settings/CommandSettings.h"

#include "platform/dialog/CString.h"
#include "settings/DecimalText.h"
#include "settings/SettingsStore.h"

const std::string gSettingsSubkey = "OrdinateMarker";
int32_t gIsCurLayer = 0;
std::string gLayerText;

bool LoadCommandSettings() {
    int32_t isCurLayer = 1;
    try {
        isCurLayer =
            CString(ReadSettingOrDefault(gSettingsSubkey, "mIsCurLayer", "1")).CompareNoCase("1") == 0 ? 1
                                                                                                       : 0;
    } catch (...) {
    }
    gIsCurLayer = isCurLayer;
    try {
        gLayerText = ReadSettingOrDefault(gSettingsSubkey, "mLayer", "7");
    } catch (...) {
        try {
            gLayerText.assign(1, '7');  // fits the string's own small buffer: no allocation
        } catch (...) {
        }
    }
    return true;
}

int32_t LoadInputMode() {
    try {
        return DecimalTextToInt(ReadSettingOrDefault(gSettingsSubkey, "CursorTypeMsg", "0"));
    } catch (...) {
        return 0;
    }
}

void SaveInputMode(int32_t shapeIndication) {
    try {
        WriteSetting(gSettingsSubkey, "CursorTypeMsg", shapeIndication != 0 ? "1" : "0");
    } catch (...) {
    }
}
