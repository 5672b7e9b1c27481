// The person's mouse and keys handed to the person's session, which makes each the
// session line it stands for, plays it and records it.
#include "simhost/window/HostWindow.h"

namespace simhost {

PersonScreen HostWindow::Screen() {
    PersonScreen screen;
    screen.word = "window";
    screen.beforeLine = [this] {
        watch_.Begin(
            [this](const DialogAction& action) { host_.Note("window: " + DialogActionLine(action)); },
            [this] { WriteInfo(); });
    };
    screen.dialogActions = [this] { return watch_.End(); };
    screen.record = [this](const std::vector<std::string>& lines) { recording_.Append(lines); };
    return screen;
}

void HostWindow::Moved(int x, int y) {
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    if (panning_) {
        view_.Pan(x - panFrom_.x, y - panFrom_.y);
        panFrom_ = {x, y};
        cursor_ = {x, y};
        ViewChanged();
        return;
    }
    cursor_ = {x, y};
    cursorInside_ = InDrawing(x, y);
    Invalidate();
    if (!cursorInside_) return;
    // Windows also reports a motion when nothing moved (a window shown or gone under
    // the cursor): only a new position is a motion of the person's.
    if (lastMotion_ && lastMotion_->x == x && lastMotion_->y == y) return;
    lastMotion_ = POINT{x, y};
    const ScenePoint at = view_.ToDrawing(x, y);
    Handed(person_.Move(at.x, at.y));
}

void HostWindow::Picked(int x, int y) {
    const ScenePoint at = view_.ToDrawing(x, y);
    Handed(person_.Pick(at.x, at.y, view_.Scale()));
}

void HostWindow::Handed(bool taken) {
    if (!taken) return;
    ++inputs_;
    KeepInView();
    WriteInfo();
    Invalidate();
    // A dialog with no owner leaves no window active when it goes: this one takes the keys again.
    if (GetActiveWindow() == nullptr) SetActiveWindow(window_);
}

}  // namespace simhost
