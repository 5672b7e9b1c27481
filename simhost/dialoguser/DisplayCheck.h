// Whether this process can show a window at all. Under Wine without an X display no
// window can be made, and the failure says nothing (GetLastError is 0): a dialog that
// never opens and a window that cannot be made say why with this. Natively the headless
// window system always shows its windows.
#pragma once

#include <string>

// Empty when a window can be shown; otherwise why not, as a message's parenthesis.
// It makes a hidden window to find out: asked once something did not show.
std::string NoDisplayReason();
