// Any bytes as a session script. The parser reads it or refuses lines, each with
// a line of the text and a readable message; a script it reads plays to the end
// through the stand-in host with the linked plug-in, and the host sees no
// contract misuse. The parser reads the fuzzer's own buffer, so a read past the
// text's end is one that the address sanitizer sees.
#include "command/StepHandlers.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzRegistry.h"
#include "fuzz/PluginGlobals.h"
#include "simhost/session/SessionPlayer.h"
#include "simhost/session/SessionScript.h"
#include "simhost/session/ShownText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using simhost::SessionScript;

void CheckLine(int line, int previous, int lines, const char* what) {
    if (line < 1 || line > lines) {
        FuzzFail(std::string(what) + " on line " + std::to_string(line) + " of a text of " +
                 std::to_string(lines) + " lines");
    }
    if (line <= previous) FuzzFail(std::string(what) + "s out of line order, or two on one line");
}

void CheckMessage(const std::string& message, const char* what) {
    if (message.empty()) FuzzFail(std::string(what) + " without a message");
    if (!IsReadableMessage(message))
        FuzzFail(std::string(what) + " not readable: " + simhost::ShownText(message));
}

void CheckRefusals(const SessionScript& script, int lines) {
    int previous = 0;
    for (const simhost::SessionError& error : script.errors) {
        CheckLine(error.line, previous, lines, "a refusal");
        previous = error.line;
        CheckMessage(error.message, "a refusal");
        const std::string expected = "s.session:" + std::to_string(error.line) + ": " + error.message;
        if (simhost::FormatSessionError("s.session", error) != expected)
            FuzzFail("a refusal formats as " + expected);
    }
    previous = 0;
    for (const simhost::SessionStep& step : script.steps) {
        CheckLine(step.line, previous, lines, "a step");
        previous = step.line;
    }
}

void Play(const SessionScript& script, int lines) {
    simhost::SimHost& host = simhost::SimHost::Instance();
    host.Reset();
    ResetFuzzRegistry();
    ResetPluginGlobals();
    std::vector<simhost::SessionWarning> warnings;
    try {
        simhost::SessionPlayer player(host, &Startup);
        player.Play(script);
        player.Finish();
        warnings = player.Warnings();
    } catch (...) {
        FuzzFail("an exception left the session player");
    }
    if (!host.ContractViolations().empty()) FuzzFail("contract misuse: " + host.ContractViolations().front());
    int previous = 0;
    for (const simhost::SessionWarning& warning : warnings) {
        // Two warnings may name one line (a dialog action, then the command's end).
        CheckLine(warning.line, previous - 1, lines, "a warning");
        previous = warning.line;
        CheckMessage(warning.message, "a warning");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SessionScript script;
    try {
        script = simhost::ParseSession(text);
    } catch (...) {
        FuzzFail("an exception left the parser");
    }
    const int lines = LineCount(text);
    CheckRefusals(script, lines);
    if (script.errors.empty()) Play(script, lines);
    return 0;
}
