// ryn-host --window on Windows: the stand-in host as a window a person uses. Each input
// becomes the session line it stands for, which is parsed like any script line and
// handed to the host through the session player, so the record reads back to exactly
// what was delivered. While any handler of the plug-in runs (the settings dialog's
// modal loop runs inside one) the window only paints.
//
// HostWindow.cpp: its messages and its view; HostWindowCreate.cpp: the window made and
// shown; HostWindowInput.cpp: the person's input handed to the person's session; HostWindowPaint.cpp:
// the picture; HostWindowInfo.cpp: the info file for the tests.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/person/PersonSession.h"
#include "simhost/person/SessionRecording.h"
#include "simhost/person/WindowInfo.h"
#include "simhost/person/WindowView.h"
#include "simhost/session/SessionPlayer.h"
#include "simhost/session/SessionScript.h"
#include "simhost/window/DialogWatch.h"
#include "simhost/window/WindowPainter.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <optional>
#include <set>
#include <string>

namespace simhost {

class HostWindow {
public:
    HostWindow(SimHost& host, SessionPlayer& player, SessionRecording& recording);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool Create(const std::string& sessionName, std::string& error);
    void Play(const SessionScript& script);
    void Run();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A handler runs (the dialog's loop dispatches to this window too), the session is
    // being played, or an input is being handed over: paint only.
    bool Busy() const;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK FindShownDialog(HWND window, LPARAM found);
    static void BringUpDialog();

    int DrawingHeight() const;
    bool InDrawing(int, int y) const;
    // Home: everything drawn, fitted to the drawing area.
    void FitView();
    // After each event: what it made appear (its previews, the dimensions it placed) is
    // kept in view, the view grown when it would leave it.
    void KeepInView();
    void ViewChanged();
    void Invalidate();

    // The person's session's side of the window: the journal's word, the dialog's watch
    // around each line, the record.
    PersonScreen Screen();
    void Moved(int x, int y);
    void Picked(int x, int y);
    // After an input the person's session took (`taken`): what it made appear kept in
    // view, the picture and the info file updated.
    void Handed(bool taken);

    void Paint();

    // For the tests and the screenshot script (OM_WINDOW_INFO): replaced as a whole, and
    // only once the session has been played and the view fitted, when the person may begin.
    void WriteInfo();
    // Where the window system draws the dialog's close box: the middle of the points of
    // its caption's right end that hit-test as the close box.
    static void FindCloseBox(HWND dialog, WindowInfo& info);

    SimHost& host_;
    SessionPlayer& player_;
    SessionRecording& recording_;
    DialogWatch watch_;
    PersonSession person_;
    WindowPainter painter_;
    WindowView view_;
    HWND window_ = nullptr;
    std::string infoPath_;
    bool playing_ = false;
    bool started_ = false;
    bool fitted_ = false;
    bool tracking_ = false;
    bool cursorInside_ = false;
    bool panning_ = false;
    POINT cursor_{};
    POINT panFrom_{};
    std::optional<POINT> lastMotion_;
    std::set<int> seenDimensions_;  // the dimensions' elements the view has kept in view
    int inputs_ = 0;
    int paintedInputs_ = -1;
};

}  // namespace simhost
