/*
 * Runs one session from the command line to an exit code. Until the journal is open, RunHost
 * returns at the first problem, so a refused command line or script leaves an earlier journal or
 * drawing as it was. After that nothing returns early: the player runs the script against the
 * shared SimHost, a sink streams the lines to the journal, and the drawings and registry are
 * written from the state left behind. The sink borrows RunHost's locals, so it has to be detached
 * before they go away.
 */
#include "simhost/HostMain.h"

#include "simhost/DxfWriter.h"
#include "simhost/HostPlatform.h"
#include "simhost/SvgWriter.h"
#include "simhost/window/WindowSession.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace simhost {
namespace {

constexpr char kUsage[] =
    "usage: ryn-host SESSION [--journal FILE|-] [--svg FILE] [--dxf FILE] [--registry FILE]\n"
    "       ryn-host --window [SESSION] [--record FILE] [the options above]   (Windows build)";

struct Options {
    std::string session;
    std::string journal = "-";
    std::string svg;
    std::string dxf;
    std::string registry;
    bool window = false;
    std::string record;
};

// Succeeds only if error is still empty at the end, so the caller has to pass it in empty. An
// option takes the next argument as its value whatever that looks like, which is how "--journal -"
// works. A repeated option keeps its last value.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string* target = nullptr;
        if (argument == "--journal") target = &options.journal;
        if (argument == "--svg") target = &options.svg;
        if (argument == "--dxf") target = &options.dxf;
        if (argument == "--registry") target = &options.registry;
        if (argument == "--record") target = &options.record;
        if (argument == "--window") {
            options.window = true;
        } else if (target != nullptr) {
            if (i + 1 >= argc) {
                error = argument + " needs a file";
                return false;
            }
            *target = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" is one character long, so it does not land here but is taken as the
            // session's name.
            error = "unknown option " + argument;
            return false;
        } else if (options.session.empty()) {
            options.session = argument;
        } else {
            error = "more than one session: " + options.session + " and " + argument;
            return false;
        }
    }
    if (options.session.empty() && !options.window) error = "no session given";
    // Tested after the missing session, so "--record out" on its own reports this message and not
    // the other.
    if (!options.record.empty() && !options.window) error = "--record needs --window";
    return error.empty();
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream contents;
    // An empty file sets failbit on contents, not on in, so it still succeeds, with empty text.
    contents << in.rdbuf();
    text = contents.str();
    return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close stands first so that it also happens after a short write. Its result counts
    // because buffered bytes may reach the disk, and fail, only here.
    return std::fclose(file) == 0 && written;
}

// Cuts after the last slash of either kind: "runs/day/a.txt" gives "a.txt", and a path without a
// slash comes back whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunHost(int argc, char** argv, const StartupProvider& provider) {
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) {
        std::cerr << "ryn-host: " << error << "\n" << kUsage << "\n";
        return kExitRefused;
    }
    if (options.window && !WindowAvailable()) {
        std::cerr << "ryn-host: this build has no window; --window needs the Windows build, ryn-host.exe\n";
        return kExitRefused;
    }
    std::string text;
    // With --window and no session, text stays empty and goes through the same parse as a file
    // would.
    if (!options.session.empty() && !ReadFile(options.session, text)) {
        std::cerr << "ryn-host: cannot read the session " << options.session << "\n";
        return kExitRefused;
    }
    const SessionScript script = ParseSession(text);
    if (!script.errors.empty()) {
        for (const SessionError& refused : script.errors)
            std::cerr << FormatSessionError(options.session, refused) << "\n";
        return kExitRefused;
    }

    // Loaded before the provider is asked and before the player has startup, so saved values are
    // in place when the session begins.
    if (!options.registry.empty() && !LoadRegistryFile(options.registry, error)) {
        std::cerr << "ryn-host: " << error << "\n";
        return kExitFailure;
    }
    const StartupFunction startup = provider(error);
    if (startup == nullptr) {
        std::cerr << "ryn-host: " << error << "\n";
        return kExitFailure;
    }

    // Opening with "wb" empties an existing file, so this waits until the script, the registry and
    // the plug-in have been accepted.
    std::FILE* journal = options.journal == "-" ? BinaryStdout() : std::fopen(options.journal.c_str(), "wb");
    if (journal == nullptr) {
        std::cerr << "ryn-host: cannot write the journal " << options.journal << "\n";
        return kExitFailure;
    }
    SimHost& host = SimHost::Instance();
    host.Reset();
    bool journalWritten = true;
    // Streamed, so that a session that crashes still leaves what it did.
    host.SetJournalSink([journal, &journalWritten](const std::string& line) {
        // The old flag comes last in the chain: a failed line keeps it false for good, yet later
        // lines are still tried.
        journalWritten = std::fputs(line.c_str(), journal) >= 0 && std::fputc('\n', journal) != EOF &&
                         std::fflush(journal) == 0 && journalWritten;
    });
    // Only the base name is noted, so the same session run from another directory gives the same
    // line.
    host.Note("session: " +
              (options.session.empty() ? "(none, the window only)" : BaseName(options.session)));
    int windowExit = kExitOk;
    {
        // The block ends the player's life while the sink is still attached, so whatever its end
        // notes comes before the "session: done" line.
        SessionPlayer player(host, startup);
        if (options.window) {
            windowExit =
                RunWindowSession(host, player, script, {options.session, text, options.record}, error);
        } else {
            player.Play(script);
        }
        player.Finish();
    }
    host.Note(host.ContractViolations().empty()
                  ? "session: done"
                  : "session: done, with " + std::to_string(host.ContractViolations().size()) +
                        " case(s) of contract misuse");
    // The sink holds the FILE pointer and a reference to journalWritten, so it is detached before
    // the file is closed.
    host.SetJournalSink(nullptr);
    if (journal != stdout && std::fclose(journal) != 0) journalWritten = false;

    // Later checks overwrite earlier codes, so the last failure wins: misuse alone gives 3, but
    // misuse with an SVG that cannot be written gives 1.
    int exitCode = host.ContractViolations().empty() ? kExitOk : kExitContractMisuse;
    if (windowExit != kExitOk) {
        std::cerr << "ryn-host: " << error << "\n";
        exitCode = windowExit;
    }
    if (!journalWritten) {
        std::cerr << "ryn-host: the journal could not be written whole to " << options.journal << "\n";
        exitCode = kExitFailure;
    }
    if (!options.svg.empty() && !WriteFile(options.svg, DrawingSvg(host))) {
        std::cerr << "ryn-host: cannot write the picture " << options.svg << "\n";
        exitCode = kExitFailure;
    }
    if (!options.dxf.empty()) {
        const DxfDrawing dxf = DrawingDxf(host);
        // Warnings go to stderr only and leave the exit code alone.
        for (const std::string& warning : dxf.warnings) std::cerr << "ryn-host: warning: " << warning << "\n";
        if (!WriteFile(options.dxf, dxf.text)) {
            std::cerr << "ryn-host: cannot write the DXF " << options.dxf << "\n";
            exitCode = kExitFailure;
        }
    }
    if (!options.registry.empty() && !SaveRegistryFile(options.registry, error)) {
        std::cerr << "ryn-host: " << error << "\n";
        exitCode = kExitFailure;
    }
    return exitCode;
}

}  // namespace simhost
