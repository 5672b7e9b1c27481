/*
 * Resolves the path of a drawing, loads it with its raw bytes, and rewrites session text so that a
 * recorded run finds the same drawing. Loading goes from ReadWholeFile to the DXF reader, and a
 * failure at either stage returns with `error` set and both pointers null. Rewriting copies the
 * session line by line and changes at most its drawing line, plus one line put in front when a
 * path is given.
 */
#include "simhost/runner/DrawingFile.h"

#include "simhost/dxfreader/DxfReader.h"
#include "simhost/runner/FileAccess.h"
#include "simhost/session/ScriptLines.h"

#include <filesystem>

namespace simhost {
namespace {

bool IsAbsolute(const std::string& file) {
    return (!file.empty() && (file[0] == '/' || file[0] == '\\')) || (file.size() > 1 && file[1] == ':');
}

}  // namespace

std::string DrawingPathBeside(const std::string& sessionPath, const std::string& file) {
    if (IsAbsolute(file)) return file;
    const size_t slash = sessionPath.find_last_of("/\\");
    // The slash is put back by hand because substr stops before it: "jobs/a.txt" with "plan.dxf"
    // gives "jobs/plan.dxf".
    return slash == std::string::npos ? file : sessionPath.substr(0, slash) + "/" + file;
}

DrawingFileResult ReadDrawingFile(const std::string& path) {
    DrawingFileResult result;
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(path, bytes, reason)) {
        result.error = "ryn-host: cannot read the drawing " + path + ": " + reason;
        return result;
    }
    dxfreader::ReadResult read = dxfreader::ReadDxf(bytes, path);
    if (read.status != dxfreader::ReadStatus::Read) {
        result.error = read.message;
        return result;
    }
    for (const std::string& line : dxfreader::WarningLines(read.drawing)) {
        // A warning that already starts with "path:" is kept as it is, so the path does not appear
        // twice.
        const bool named = line.compare(0, path.size() + 1, path + ":") == 0;
        result.warnings.push_back("ryn-host: warning: " + (named ? line : path + ": " + line));
    }
    // The move empties read.drawing, so the warnings have to be collected before this.
    result.drawing = std::make_shared<const dxfreader::DxfDrawing>(std::move(read.drawing));
    result.bytes = std::make_shared<const std::string>(std::move(bytes));
    return result;
}

std::string RecordedSession(const std::string& sessionPath, const std::string& text,
                            const SessionScript& script, const std::optional<std::string>& given) {
    const auto absolute = [](const std::string& path) { return std::filesystem::absolute(path).string(); };
    const SessionStep* drawing = nullptr;
    for (const SessionStep& step : script.steps) {
        // With several drawing steps the last one wins, and the earlier lines are copied
        // unchanged.
        if (step.kind == SessionStep::Kind::Drawing) drawing = &step;
    }
    if (!given && drawing == nullptr) return text;
    // Lines count from 1, so 0 matches none of them.
    const int drawingLine = drawing != nullptr ? drawing->line : 0;
    std::string out = given ? DrawingLine(absolute(*given)) + "   # --drawing\n" : std::string();
    size_t position = 0;
    for (int line = 1; position < text.size(); ++line) {
        // `end` lies past the newline, so each copied piece keeps its own line ending, and a last
        // line without one stays without.
        size_t end = text.find('\n', position);
        end = end == std::string::npos ? text.size() : end + 1;
        if (line != drawingLine) {
            out += text.substr(position, end - position);
        } else if (given) {
            out += "# " + text.substr(position, end - position);
        } else {
            out += DrawingLine(absolute(DrawingPathBeside(sessionPath, drawing->text))) + "\n";
        }
        position = end;
    }
    return out;
}

}  // namespace simhost
