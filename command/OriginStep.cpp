// The origin step: settings are loaded, the origin is picked, or the settings
// dialog is opened with the confirm action.
#include "command/CommandTexts.h"
#include "command/StepHandlers.h"
#include "command/StepSetup.h"
#include "dimensioning/PointTable.h"
#include "settings/CommandSettings.h"
#include "settings/OrdinateMarkerDlg.h"

namespace {

void RunSettingsDialog() {
    // The template lives in this module, not in the host program.
    ModuleResourceScope resources;
    OrdinateMarkerDlg dialog;
    if (dialog.DoModal() == IDOK) {
        dialog.SaveSettings();
        LoadCommandSettings();
    }
}

}  // namespace

extern "C" int RYN_CALL OriginReady(void) {
    return GuardReady([] {
        LoadCommandSettings();
        SetUpStep(
            {EVENT_MASK_POINT, true, EchoKind::None, nullptr, command_texts::kOriginPrompt, OriginExecute});
    });
}

extern "C" int RYN_CALL OriginExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        const HostEvent event{eventCode, eventHandle};
        // Every event here starts a fresh set of points, whatever it turns out to be.
        ClearPickedPoints();
        DrawingPoint point{};
        switch (ClassifyEvent(event, point)) {
            case EventKind::Point:
                RecordOrigin(event, point);
                return GoToStep(LoadInputMode() != 0 ? ShapeReady : FirstPointReady);
            case EventKind::Confirm:
                RunSettingsDialog();
                return EXEC_DONE;
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}
