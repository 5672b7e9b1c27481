// Leads the command through its steps as a host would, through the handlers it
// installs with the counting host: Startup, the origin pick, the picks of the
// points, the confirm to the X placement step.
#pragma once

#include "bench/PreviewCases.h"
#include "host/RynLib.h"

#include <string>
#include <vector>

using StartupFunction = int(RYN_CALL*)(void);

// Calls startup and keeps the first ready handler it registered; false, with the
// reason in error, when the registration did not happen.
bool StartCommand(StartupFunction startup, std::string& error);

// From the first ready handler to the X placement step with points picked: answers
// the step's execute handler, or nullptr with the reason in error.
ExecuteHandler DriveToXPlacement(const std::vector<BenchPoint>& points, std::string& error);

// Confirms the X and the Y placement steps, which ends the use of the command.
bool EndCommand(std::string& error);
