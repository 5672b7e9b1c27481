// ryn-host, native: the plug-in is linked in.
#include "command/StepHandlers.h"
#include "simhost/HostMain.h"

#include <iostream>

int main(int argc, char** argv) {
    try {
        // The callback leaves its string argument untouched: Startup is linked in, so nothing is
        // loaded and finding it cannot fail.
        return simhost::RunHost(argc, argv, [](std::string&) { return &Startup; });
    } catch (const std::exception& error) {
        std::cerr << "ryn-host: " << error.what() << "\n";
        return simhost::kExitFailure;
    }
}
