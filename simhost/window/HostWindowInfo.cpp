// The info file (OM_WINDOW_INFO) that the window tests and the screenshot script read.
#include "simhost/scene/SceneBuilder.h"
#include "simhost/window/HostWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace simhost {
namespace {

// Beyond this the content's box says nothing a test could use, and would not fit an int.
constexpr double kFarPixels = 1e8;

// A RECT's right and bottom lie just outside it, so the plain differences are the size: {20, 20,
// 980, 700} becomes {20, 20, 960, 680}.
ScreenRect RectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void HostWindow::WriteInfo() {
    if (infoPath_.empty() || window_ == nullptr || !started_) return;
    WindowInfo info;
    RECT frame{};
    GetWindowRect(window_, &frame);
    info.frame = RectOf(frame);
    // The client area's own coordinates start at 0, 0, so its right edge is its width; only the
    // corner has to be converted to screen coordinates.
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    RECT client{};
    GetClientRect(window_, &client);
    info.client = {origin.x, origin.y, client.right, DrawingHeight()};
    info.offsetX = view_.OffsetX();
    info.offsetY = view_.OffsetY();
    info.scale = view_.Scale();
    const SceneBounds content = view_.BoxOf(WholeContent(BuildDrawingScene(host_)));
    if (content.any && std::fabs(content.minX) < kFarPixels && std::fabs(content.minY) < kFarPixels &&
        std::fabs(content.maxX) < kFarPixels && std::fabs(content.maxY) < kFarPixels) {
        // Rounded outwards: every pixel drawn lies within.
        const int left = static_cast<int>(std::floor(content.minX));
        const int top = static_cast<int>(std::floor(content.minY));
        info.contentKnown = true;
        // The box is in client pixels, so the origin moves it to the screen. With minX 10.4 and
        // maxX 20.2, left is 10 and the width 21 - 10 = 11.
        info.content = {origin.x + left, origin.y + top, static_cast<int>(std::ceil(content.maxX)) - left,
                        static_cast<int>(std::ceil(content.maxY)) - top};
    }
    // The inputs already painted, not those taken: Handed writes the file before the repaint, and
    // Paint writes it again once the picture has caught up.
    info.inputs = paintedInputs_;
    if (HWND dialog = watch_.ShownDialog()) {
        RECT rect{};
        GetWindowRect(dialog, &rect);
        info.dialogOpen = true;
        info.dialog = RectOf(rect);
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            GetWindowRect(child, &rect);
            const int id = GetDlgCtrlID(child);
            // 0xFFFF is -1 held in 16 bits, and is reported as -1.
            info.controls.push_back({id == 0xFFFF ? -1 : id, RectOf(rect)});
        }
        FindCloseBox(dialog, info);
    }
    // Written beside the target and then moved over it, so a reader never meets a half-written
    // file. When a step fails, the previous info file stays.
    const std::string temporary = infoPath_ + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return;
    const std::string text = WindowInfoText(info);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // also reports a failure to flush.
    if (std::fclose(file) == 0 && written)
        MoveFileExA(temporary.c_str(), infoPath_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void HostWindow::FindCloseBox(HWND dialog, WindowInfo& info) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    // Starts inside out, so that the first hit sets all four edges and left > right afterwards
    // means that no point hit.
    int left = rect.right, right = rect.left, top = rect.bottom, bottom = rect.top;
    // Probes every second pixel of at most 48 rows and 64 columns at the top right corner, kept
    // within the dialog's own rectangle.
    for (int y = rect.top; y < std::min<int>(rect.top + 48, rect.bottom); y += 2) {
        for (int x = rect.right - 1; x > std::max<int>(rect.right - 64, rect.left); x -= 2) {
            if (SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTCLOSE) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (left > right) return;
    info.closeBoxKnown = true;
    info.closeX = (left + right) / 2;
    info.closeY = (top + bottom) / 2;
}

}  // namespace simhost
