// ryn-host, native: the plug-in is linked in.
#include "command/StepHandlers.h"
#include "simhost/runner/HostMain.h"

int main(int argc, char** argv) {
    return simhost::RunHostReportingErrors(argc, argv, [](std::string&) { return &Startup; });
}
