#include "simhost/runner/HostMain.h"

#include "simhost/dxfmerge/DxfMerge.h"
#include "simhost/dxfmerge/HostDxf.h"
#include "simhost/runner/DrawingFile.h"
#include "simhost/runner/FileAccess.h"
#include "simhost/runner/FileIdentity.h"
#include "simhost/runner/HostPlatform.h"
#include "simhost/runner/RunSummary.h"
#include "simhost/runner/WindowSession.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/DrawingPicks.h"
#include "simhost/svg/SvgWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

namespace simhost {
namespace {

enum class FileRole {
    LoadedDrawing,  // --drawing: read before anything runs
    Journal,        // streamed while the session runs; "-" is standard output
    Picture,        // written from the finished drawing (SVG, DXF)
    Registry,       // read before the session and saved after it
    Record,         // with --window: what the person did, as a session script
};

using DrawingWriter = std::string (*)(const SimHost&);

std::string DxfText(const SimHost& host) { return HostDxf(host).text; }

// An option that names a file. Every one given is checked before the session
// runs, so a wrong path costs no run and no file is truncated for nothing, and no
// two of them (nor one and the session) may name the same file; a drawing output
// is one more entry here.
struct FileOption {
    const char* name;
    const char* argument;  // as the usage shows it
    const char* what;      // as messages name it
    FileRole role;
    DrawingWriter drawing;  // a Drawing's contents
    const char* help;       // for --help
};

const FileOption kFileOptions[] = {
    {"--drawing", "FILE.dxf", "the drawing", FileRole::LoadedDrawing, nullptr,
     "a DXF drawing loaded before the session (docs/drawing.md); it stands for the session's own"},
    {"--journal", "FILE|-", "the journal", FileRole::Journal, nullptr,
     "the call journal, written as the session runs; - is standard output, the default when the run\n"
     "                      writes no drawing (with --svg or --dxf there is none unless this names one)"},
    {"--svg", "FILE", "the picture", FileRole::Picture, DrawingSvg, "the finished drawing as an SVG picture"},
    {"--dxf", "FILE", "the DXF", FileRole::Picture, DxfText,
     "the finished drawing as a DXF file (R2000) for CAD programs; with a drawing loaded,\n"
     "                      the drawing's own file with the new dimensions written into it"},
    {"--registry", "FILE", "the registry file", FileRole::Registry, nullptr,
     "the session's own registry, loaded from FILE when it exists and saved to it at the end"},
    {"--record", "FILE", "the record", FileRole::Record, nullptr,
     "with --window: what was done, written as a session script that replays it"},
};
constexpr size_t kFileOptionCount = sizeof kFileOptions / sizeof kFileOptions[0];

std::string Usage() {
    std::string usage = "usage: ryn-host SESSION";
    for (const FileOption& option : kFileOptions) {
        if (option.role != FileRole::Record)
            usage += std::string(" [") + option.name + " " + option.argument + "]";
    }
    return usage + "\n       ryn-host --drawing FILE.dxf [the options above]   (the drawing alone)" +
           "\n       ryn-host --window [SESSION] [--record FILE] [the options above]   (Windows build)";
}

// ryn-host --help.
std::string Help() {
    std::string help =
        Usage() + "\n\nPlays a session script against the stand-in CAD host with the plug-in loaded.\n\n";
    help += "  SESSION             the session script (docs/session-format.md)\n";
    for (const FileOption& option : kFileOptions) {
        std::string left = std::string("  ") + option.name + " " + option.argument;
        left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
        help += left + option.help + "\n";
    }
    help +=
        "  --window            the session, if any, in a window, then a person goes on with the mouse\n"
        "                      (Windows build; docs/window.md)\n"
        "  --version           the version, then nothing else\n"
        "  --help              this text, then nothing else\n"
        "\nExit codes:\n"
        "  0  the session ran to its end\n"
        "  1  the plug-in could not be loaded, or a file could not be read or written, or the\n"
        "     registry file is malformed, or no display for the session's dialog or the window\n"
        "  2  bad arguments, or a session that cannot be read or has lines not understood, or a\n"
        "     drawing that cannot be read or is no ASCII DXF or is broken, or one that --dxf cannot\n"
        "     write the new dimensions into (nothing ran); --window in a build without a window\n"
        "  3  the session ran, but the host saw contract misuse (the journal's contract: lines)\n"
        "  4  the session ran, but did not do all it asked: a pick-centres left holes without a\n"
        "     dimension or found none (then the session ends there when no point is picked yet),\n"
        "     or a pick-corner or pick-row found nothing drawn; 3 outranks it, and the last line\n"
        "     on standard error says how many holes got no dimension\n";
    return help;
}

struct Options {
    std::string session;
    bool window = false;
    std::array<std::optional<std::string>, kFileOptionCount> files;  // by kFileOptions entry

    // The file of the first option with this role, when given.
    const std::optional<std::string>& File(FileRole role) const {
        static const std::optional<std::string> none;
        for (size_t i = 0; i < kFileOptionCount; ++i) {
            if (kFileOptions[i].role == role && files[i]) return files[i];
        }
        return none;
    }
};

bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        size_t option = kFileOptionCount;
        for (size_t k = 0; k < kFileOptionCount; ++k) {
            if (argument == kFileOptions[k].name) option = k;
        }
        if (argument == "--window") {
            if (options.window) {
                error = argument + " is given twice";
                return false;
            }
            options.window = true;
        } else if (option < kFileOptionCount) {
            if (options.files[option]) {
                error = argument + " is given twice";
                return false;
            }
            if (i + 1 >= argc) {
                error = argument + " needs a file";
                return false;
            }
            options.files[option] = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (options.session.empty()) {
            options.session = argument;
        } else {
            error = "more than one session: " + options.session + " and " + argument;
            return false;
        }
    }
    if (options.session.empty() && !options.window && !options.File(FileRole::LoadedDrawing))
        error = "no session given";
    if (options.File(FileRole::Record) && !options.window) error = "--record needs --window";
    return error.empty();
}

bool IsStandardOutput(const FileOption& option, const std::string& file) {
    return option.role == FileRole::Journal && file == "-";
}

// Whether the run writes the finished drawing (--svg, --dxf): then the journal has no
// default, so that the warnings and the summary are what the terminal shows.
bool WritesDrawing(const Options& options) {
    for (size_t i = 0; i < kFileOptionCount; ++i) {
        if (kFileOptions[i].role == FileRole::Picture && options.files[i]) return true;
    }
    return false;
}

// Written whole at the end, through a temporary file; the others are streams.
bool Replaced(FileRole role) { return role == FileRole::Picture || role == FileRole::Registry; }

// Every file option given, before anything runs.
bool CheckOutputs(const Options& options) {
    for (size_t i = 0; i < kFileOptionCount; ++i) {
        const FileOption& option = kFileOptions[i];
        if (!options.files[i] || IsStandardOutput(option, *options.files[i]) ||
            option.role == FileRole::LoadedDrawing)
            continue;
        const std::string& file = *options.files[i];
        std::string reason;
        if (Replaced(option.role) ? CheckReplaceable(file, reason) : CheckWritable(file, reason)) continue;
        std::cerr << "ryn-host: cannot write " << option.what << " " << file << ": " << reason << "\n";
        return false;
    }
    return true;
}

// One file in two roles would be lost to one of them (the session overwritten by its
// own journal, the journal by the registry file): refused, naming both, before any
// file is read or written. Devices and standard output may serve more than one.
// `sessionDrawing`: the file of the session's drawing line, once the session is read.
bool CheckDistinctFiles(const Options& options, const std::string& sessionDrawing = "") {
    struct Named {
        std::string option;
        std::string file;
        FileIdentity identity;
    };
    std::vector<Named> named;
    if (!options.session.empty())
        named.push_back({"the session", options.session, IdentityOf(options.session)});
    if (!sessionDrawing.empty())
        named.push_back({"the session's drawing", sessionDrawing, IdentityOf(sessionDrawing)});
    for (size_t i = 0; i < kFileOptionCount; ++i) {
        if (options.files[i] && !IsStandardOutput(kFileOptions[i], *options.files[i]))
            named.push_back({kFileOptions[i].name, *options.files[i], IdentityOf(*options.files[i])});
    }
    for (size_t a = 0; a < named.size(); ++a) {
        for (size_t b = a + 1; b < named.size(); ++b) {
            if (!SameFile(named[a].identity, named[b].identity)) continue;
            std::cerr << "ryn-host: " << named[a].option << " and " << named[b].option
                      << " name the same file: " << named[a].file
                      << (named[a].file == named[b].file ? "" : " and " + named[b].file) << "\n";
            return false;
        }
    }
    return true;
}

// --version and --help answer alone, wherever they stand.
bool AnsweredAlone(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--version" || argument == "--help") {
            std::cout << (argument == "--version" ? std::string("ryn-host ") + kVersion + "\n" : Help());
            return true;
        }
    }
    return false;
}

// The arguments, understood, possible in this build and naming distinct files; false,
// said on standard error, when not.
bool ReadOptions(int argc, char** argv, Options& options) {
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) {
        std::cerr << "ryn-host: " << error << "\n" << Usage() << "\n";
        return false;
    }
    if (options.window && !WindowAvailable()) {
        std::cerr << "ryn-host: this build has no window; --window needs the Windows build, ryn-host.exe\n";
        return false;
    }
    return CheckDistinctFiles(options);
}

// The session's bytes and its steps; false, said on standard error, when it cannot be
// read or has lines not understood.
bool ReadSession(const std::string& session, std::string& text, SessionScript& script) {
    std::string reason;
    if (!session.empty() && !ReadWholeFile(session, text, reason)) {
        std::cerr << "ryn-host: cannot read the session " << session << ": " << reason << "\n";
        return false;
    }
    std::vector<std::string> errors;
    script = ParseSessionText(session, text, errors);
    for (const std::string& error : errors) std::cerr << error << "\n";
    return errors.empty();
}

// The drawing given by --drawing, read before anything runs.
struct GivenDrawing {
    std::string path;
    std::shared_ptr<const dxfreader::DxfDrawing> drawing;  // null when none is given
    std::shared_ptr<const std::string> bytes;              // the file's own
};

// The run's drawing, read before anything runs: --drawing's, or else the one the
// session's "drawing FILE" line names (beside the session), which --drawing stands for
// (that line then loads nothing). False, said on standard error, when it cannot be used.
bool ReadDrawings(const Options& options, SessionScript& script, GivenDrawing& given) {
    const auto read = [&given](const std::string& path,
                               std::shared_ptr<const dxfreader::DxfDrawing>& drawing) {
        const DrawingFileResult result = ReadDrawingFile(path);
        if (!result.drawing) {
            std::cerr << result.error << "\n";
            return false;
        }
        for (const std::string& warning : result.warnings) std::cerr << warning << "\n";
        drawing = result.drawing;
        given.bytes = result.bytes;
        return true;
    };
    if (const std::optional<std::string>& file = options.File(FileRole::LoadedDrawing)) {
        given.path = *file;
        if (!read(*file, given.drawing)) return false;
    }
    if (given.drawing) return true;
    std::string error;
    std::vector<std::string> warnings;
    const bool readAll =
        ReadSessionDrawings(script, options.session, error, warnings,
                            [&](const std::string& path) { return CheckDistinctFiles(options, path); });
    for (const std::string& warning : warnings) std::cerr << warning << "\n";
    if (!error.empty()) std::cerr << error << "\n";
    return readAll;
}

// With a drawing loaded, --dxf writes the new entities into its own file: one that cannot
// take them is refused before anything runs, so that nothing is written. False, said on
// standard error, then.
bool CheckMergeable(const Options& options, const SessionScript& script, const GivenDrawing& given) {
    std::optional<std::string> dxf;
    for (size_t i = 0; i < kFileOptionCount; ++i) {
        if (kFileOptions[i].drawing == DxfText) dxf = options.files[i];
    }
    if (!dxf) return true;
    std::string path = given.path;
    const std::string* bytes = given.bytes.get();
    for (const SessionStep& step : script.steps) {
        if (bytes == nullptr && step.drawingBytes) {
            path = DrawingPathBeside(options.session, step.text);
            bytes = step.drawingBytes.get();
        }
    }
    const std::string refusal = bytes != nullptr ? MergeRefusal(*bytes) : std::string();
    if (!refusal.empty())
        std::cerr << "ryn-host: the dimensions cannot be written into the drawing " << path << " (--dxf "
                  << *dxf << "): " << refusal << "\n";
    return refusal.empty();
}

// The lines that pick against the drawing's extents need a drawing; false, said on
// standard error, when the session has none before one of them.
bool CheckDrawingAt(const std::string& session, const SessionScript& script, const GivenDrawing& given) {
    const std::vector<SessionError> errors = LinesWithoutDrawing(script, given.drawing != nullptr);
    for (const SessionError& error : errors) std::cerr << FormatSessionError(session, error) << "\n";
    return errors.empty();
}

// What the run needs before it starts: the registry file loaded, every output
// checked, the plug-in's Startup. Null, said on standard error, when one fails.
StartupFunction Prepare(const Options& options, const StartupProvider& provider) {
    std::string error;
    const std::optional<std::string>& registry = options.File(FileRole::Registry);
    if (registry && !LoadRegistryFile(*registry, error)) {
        std::cerr << error << "\n";
        return nullptr;
    }
    if (!CheckOutputs(options)) return nullptr;
    const StartupFunction startup = provider(error);
    if (startup == nullptr) std::cerr << "ryn-host: " << error << "\n";
    return startup;
}

// The journal's stream, standard output for "-"; null, said on standard error, when
// the file cannot be opened.
std::FILE* OpenJournal(const std::string& journalFile) {
    errno = 0;
    std::FILE* journal = journalFile == "-" ? BinaryStdout() : std::fopen(journalFile.c_str(), "wb");
    if (journal == nullptr) {
        std::cerr << "ryn-host: cannot write the journal " << journalFile << ": "
                  << SystemReason(errno != 0 ? errno : EIO) << "\n";
    }
    return journal;
}

// How the played session went.
struct PlayOutcome {
    std::vector<SessionWarning> warnings;
    std::string noDisplay;  // why the session's dialog actions found no dialog, if for want of a display
    int windowExit = kExitOk;
    std::string windowError;  // why, when windowExit is not kExitOk
    int journalError = 0;     // errno of the first write that failed
    SessionShortfall shortfall;
};

// The session played on a new drawing (in the window with --window), its journal
// streamed to `journal` (none when null), which is closed at the end.
PlayOutcome Play(SimHost& host, const Options& options, const std::string& text, const SessionScript& script,
                 const GivenDrawing& given, StartupFunction startup, std::FILE* journal) {
    PlayOutcome outcome;
    host.Reset();
    int& journalError = outcome.journalError;
    // Streamed, so that a session that crashes still leaves what it did.
    if (journal != nullptr)
        host.SetJournalSink([journal, &journalError](const std::string& line) {
            errno = 0;
            const bool written = std::fputs(line.c_str(), journal) >= 0 && std::fputc('\n', journal) != EOF &&
                                 std::fflush(journal) == 0;
            if (!written && journalError == 0) journalError = errno != 0 ? errno : EIO;
        });
    const char* const none = options.window ? "(none, the window only)" : "(none, the drawing only)";
    host.Note("session: " + (options.session.empty() ? std::string(none) : BaseName(options.session)));
    if (given.drawing) host.LoadDrawing(given.drawing, BaseName(given.path), given.bytes);
    {
        SessionPlayer player(host, startup);
        if (options.window) {
            const WindowRequest request{
                options.session,
                RecordedSession(options.session, text, script, options.File(FileRole::LoadedDrawing)),
                options.File(FileRole::Record).value_or("")};
            outcome.windowExit = RunWindowSession(host, player, script, request, outcome.windowError);
        } else {
            player.Play(script);
        }
        player.Finish(!options.window);
        outcome.warnings = player.Warnings();
        outcome.noDisplay = player.NoDisplay();
        outcome.shortfall = player.Shortfall();
    }
    host.Note(SessionDoneNote(host));
    host.SetJournalSink(nullptr);
    errno = 0;
    if (journal != nullptr && journal != stdout && std::fclose(journal) != 0 && journalError == 0)
        journalError = errno != 0 ? errno : EIO;
    return outcome;
}

// What the run leaves after the session: its warnings and errors on standard error,
// the drawings and the registry file. Answers ryn-host's exit code.
int Conclude(const SimHost& host, const Options& options, const std::string& journalFile,
             const PlayOutcome& outcome) {
    for (const SessionWarning& warning : outcome.warnings)
        std::cerr << options.session << ":" << warning.line << ": warning: " << warning.message << "\n";
    const SessionShortfall& shortfall = outcome.shortfall;
    if (shortfall.ended.line != 0)
        std::cerr << options.session << ":" << shortfall.ended.line << ": " << shortfall.ended.message
                  << "\n";

    int exitCode = !host.ContractViolations().empty() ? kExitContractMisuse
                   : shortfall.Any()                  ? kExitIncomplete
                                                      : kExitOk;
    if (!outcome.noDisplay.empty()) {
        // The session asked for a dialog that could not be shown: the run did not do it.
        std::cerr << "ryn-host: no display: the settings dialog cannot open (" << outcome.noDisplay
                  << "), so the session's dialog actions were not used\n";
        exitCode = kExitFailure;
    }
    if (outcome.windowExit != kExitOk) {
        std::cerr << "ryn-host: " << outcome.windowError << "\n";
        exitCode = outcome.windowExit;
    }
    if (outcome.journalError != 0) {
        std::cerr << "ryn-host: the journal could not be written whole to " << journalFile << ": "
                  << SystemReason(outcome.journalError) << "\n";
        exitCode = kExitFailure;
    }
    // What the drawing leaves out is said once, for the pictures and the window alike; the
    // summary counts from the same scene.
    std::optional<DrawingScene> finished;
    if (options.window || WritesDrawing(options)) {
        finished = BuildDrawingScene(host);
        for (const std::string& warning : finished->leftOut)
            std::cerr << "ryn-host: warning: " << warning << "\n";
    }
    std::vector<std::string> written;
    for (size_t i = 0; i < kFileOptionCount; ++i) {
        const FileOption& option = kFileOptions[i];
        if (option.role != FileRole::Picture || !options.files[i]) continue;
        std::string reason;
        if (ReplaceWholeFile(*options.files[i], option.drawing(host), reason)) {
            written.push_back(*options.files[i]);
        } else {
            std::cerr << "ryn-host: cannot write " << option.what << " " << *options.files[i] << ": "
                      << reason << "\n";
            exitCode = kExitFailure;
        }
    }
    const std::optional<std::string>& registry = options.File(FileRole::Registry);
    std::string error;
    if (registry && !SaveRegistryFile(*registry, error)) {
        std::cerr << error << "\n";
        exitCode = kExitFailure;
    }
    // The last line: what the run made, or what it did not do.
    if (WritesDrawing(options))
        std::cerr << RunSummary(*finished, written, shortfall) << "\n";
    else if (shortfall.Any())
        std::cerr << "ryn-host: " << ShortfallText(shortfall) << "\n";
    return exitCode;
}

}  // namespace

SessionScript ParseSessionText(const std::string& sessionPath, std::string_view text,
                               std::vector<std::string>& errors) {
    SessionScript script = ParseSession(text);
    for (const SessionError& refused : script.errors)
        errors.push_back(FormatSessionError(sessionPath, refused));
    return script;
}

bool ReadSessionDrawings(SessionScript& script, const std::string& sessionPath, std::string& error,
                         std::vector<std::string>& warnings,
                         const std::function<bool(const std::string& path)>& mayRead) {
    for (SessionStep& step : script.steps) {
        if (step.kind != SessionStep::Kind::Drawing) continue;
        const std::string path = DrawingPathBeside(sessionPath, step.text);
        step.name = BaseName(path);
        if (mayRead && !mayRead(path)) return false;
        DrawingFileResult result = ReadDrawingFile(path);
        warnings.insert(warnings.end(), result.warnings.begin(), result.warnings.end());
        if (!result.drawing) {
            error = result.error;
            return false;
        }
        step.drawing = std::move(result.drawing);
        step.drawingBytes = std::move(result.bytes);
    }
    return true;
}

std::string SessionDoneNote(const SimHost& host) {
    return host.ContractViolations().empty()
               ? "session: done"
               : "session: done, with " + std::to_string(host.ContractViolations().size()) +
                     " case(s) of contract misuse";
}

int RunHost(int argc, char** argv, const StartupProvider& provider) {
    if (AnsweredAlone(argc, argv)) return kExitOk;
    Options options;
    if (!ReadOptions(argc, argv, options)) return kExitRefused;
    std::string text;
    SessionScript script;
    if (!ReadSession(options.session, text, script)) return kExitRefused;
    GivenDrawing given;
    if (!ReadDrawings(options, script, given)) return kExitRefused;
    if (!CheckDrawingAt(options.session, script, given)) return kExitRefused;
    if (!CheckMergeable(options, script, given)) return kExitRefused;
    const StartupFunction startup = Prepare(options, provider);
    if (startup == nullptr) return kExitFailure;
    const std::string journalFile =
        options.File(FileRole::Journal).value_or(WritesDrawing(options) ? "" : "-");
    std::FILE* journal = journalFile.empty() ? nullptr : OpenJournal(journalFile);
    if (journal == nullptr && !journalFile.empty()) return kExitFailure;
    SimHost& host = SimHost::Instance();
    const PlayOutcome outcome = Play(host, options, text, script, given, startup, journal);
    return Conclude(host, options, journalFile, outcome);
}

int RunHostReportingErrors(int argc, char** argv, const StartupProvider& provider) noexcept {
    try {
        return RunHost(argc, argv, provider);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ryn-host: stopped by an unexpected error: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "ryn-host: stopped by an unexpected error\n");
    }
    return kExitFailure;
}

}  // namespace simhost
