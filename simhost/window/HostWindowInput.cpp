// The person's mouse and keys as the session lines they stand for, played and recorded.
#include "simhost/person/PickTargets.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/window/HostWindow.h"

namespace simhost {
namespace {

constexpr double kSnapPixels = 6.0;

}  // namespace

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
    Perform(MoveLine(at.x, at.y));
}

void HostWindow::Picked(int x, int y) {
    const ScenePoint at = view_.ToDrawing(x, y);
    const int mask = host_.EventMask();
    const bool elementsFirst = (mask & EVENT_MASK_SHAPE) != 0 && (mask & EVENT_MASK_POINT) == 0;
    const PickChoice choice =
        ChoosePick(BuildDrawingScene(host_), at.x, at.y, kSnapPixels / view_.Scale(), elementsFirst);
    Perform(choice.kind == PickChoice::Kind::Element ? ElementPickLine(choice.elementId, choice.x, choice.y)
                                                     : PickLine(choice.x, choice.y));
}

void HostWindow::Perform(const std::string& line) {
    const SessionScript parsed = ParseSession(line);
    if (!parsed.errors.empty() || parsed.steps.size() != 1) {
        host_.Note("note: the window made a line it cannot read back: " + line);
        return;
    }
    // Busy until handed over, also should anything throw on the way.
    struct Performing {
        HostWindow& window;
        explicit Performing(HostWindow& w) : window(w) { window.performing_ = true; }
        ~Performing() {
            window.performing_ = false;
            try {
                window.watch_.End();
            } catch (...) {
            }
        }
    } performing(*this);
    host_.Note("window: " + line);
    watch_.Begin([this](const DialogAction& action) { host_.Note("window: " + DialogActionLine(action)); },
                 [this] { WriteInfo(); });
    player_.PlayLive(parsed.steps.front());
    std::vector<std::string> lines;
    for (const DialogAction& action : watch_.End()) lines.push_back(DialogActionLine(action));
    lines.push_back(line);
    recording_.Append(lines);
    ++inputs_;
    KeepInView();
    WriteInfo();
    Invalidate();
    // A dialog with no owner leaves no window active when it goes: this one takes the keys again.
    if (GetActiveWindow() == nullptr) SetActiveWindow(window_);
}

}  // namespace simhost
