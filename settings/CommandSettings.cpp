#include "settings/CommandSettings.h"

#include "settings/DecimalText.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

const std::string gSettingsSubkey = kSettingsSubkey;
int32_t gIsCurLayer = 0;
std::string gLayerText;

bool LoadCommandSettings() noexcept {
    std::string text;
    ReadSettingOrDefault(gSettingsSubkey, kCurLayerValueName, kCurLayerDefault, text);
    // Compared without regard to case; for this one digit that is the text "1" itself.
    gIsCurLayer = text == "1" ? 1 : 0;
    ReadSettingOrDefault(gSettingsSubkey, kLayerValueName, kLayerDefault, text);
    gLayerText.swap(text);  // no copy, so the load never fails halfway
    return true;
}

int32_t LoadInputMode() noexcept {
    std::string text;
    ReadSettingOrDefault(gSettingsSubkey, kInputModeValueName, kInputModeDefault, text);
    return DecimalTextToInt(text);
}

void SaveInputMode(int32_t shapeIndication) noexcept {
    StoreSetting(gSettingsSubkey, kInputModeValueName, shapeIndication != 0 ? "1" : "0");
}
