// The host window's picture, drawn off the screen first.
#include "simhost/scene/SceneBuilder.h"
#include "simhost/window/HostWindow.h"

#include <algorithm>

namespace simhost {

void HostWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    // Drawn off the screen first, so that a moving cursor does not flicker.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap =
        CreateCompatibleBitmap(dc, std::max<int>(client.right, 1), std::max<int>(client.bottom, 1));
    HGDIOBJ old = SelectObject(memory, bitmap);
    WindowOverlay overlay;
    overlay.messages = host_.Messages();
    overlay.echo = host_.Echo();
    overlay.cursorInside = cursorInside_;
    overlay.cursorPixel = cursor_;
    overlay.cursor = view_.ToDrawing(cursor_.x, cursor_.y);
    painter_.Paint(memory, client.right, client.bottom, BuildDrawingScene(host_), view_, overlay);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window_, &paint);
    if (paintedInputs_ != inputs_) {
        paintedInputs_ = inputs_;
        WriteInfo();
    }
}

}  // namespace simhost
