/*
 * Plays one session on the host and lets the person carry on from where it ended. An example, an
 * opened session and an opened drawing all go through Play, which parses and reads everything
 * before it replaces the player and the person's session on a reset host. Later events go to that
 * person's session, whose lines come back through the screen's callbacks into the record. The
 * lasting scene is cached by a key, and the view methods share it together with the set of
 * dimensions already seen.
 */
#include "web/PageSession.h"

#include "command/StepHandlers.h"
#include "simhost/person/SessionRecording.h"
#include "simhost/person/WindowContent.h"
#include "simhost/runner/DrawingFile.h"
#include "simhost/runner/HostMain.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/PluginKey.h"
#include "simhost/session/ScriptLines.h"
#include "web/PageDialog.h"
#include "web/PageView.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace page {
namespace {

// The runner's messages, for a person who never called it: without its name.
std::string ForThePerson(const std::string& message) {
    const std::string runner = "ryn-host: ";
    // A message shorter than the prefix compares unequal and comes back whole; "ryn-host: no file"
    // becomes "no file".
    return message.compare(0, runner.size(), runner) == 0 ? message.substr(runner.size()) : message;
}

bool PageHasFile(const std::string& name) {
    struct stat status {};
    // A relative name is looked up in the working folder, which the constructor sets; a folder of
    // that name does not count as a file.
    return stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The record's beginning: the session as played, with a drawing given apart from it as
// a line of its own first and the session's own drawing lines made comments (as the
// window's record does for --drawing), named as the page's files are: beside the record.
std::string RecordStart(const std::string& text, const simhost::SessionScript& script,
                        const std::string& drawing) {
    std::string out;
    if (!drawing.empty()) out = simhost::DrawingLine(drawing) + "   # opened on the page\n";
    std::vector<int> drawingLines;
    if (!drawing.empty()) {
        for (const simhost::SessionStep& step : script.steps) {
            if (step.kind == simhost::SessionStep::Kind::Drawing) drawingLines.push_back(step.line);
        }
    }
    size_t position = 0;
    // Lines count from 1 to match step.line. Each piece keeps its newline: "ab\ncd" is cut into
    // [0,3) and [3,5), so the text is copied unchanged but for the "# " marks.
    for (int line = 1; position < text.size(); ++line) {
        size_t end = text.find('\n', position);
        end = end == std::string::npos ? text.size() : end + 1;
        const bool commented =
            std::find(drawingLines.begin(), drawingLines.end(), line) != drawingLines.end();
        out += (commented ? "# " : "") + text.substr(position, end - position);
        position = end;
    }
    // Without this newline the closing comment would run on from a last line that has none.
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + "# from here on, what was done on the page\n";
}

// The first drawing line's file of a script, if any.
std::string DrawingOf(const simhost::SessionScript& script) {
    for (const simhost::SessionStep& step : script.steps) {
        if (step.kind == simhost::SessionStep::Kind::Drawing) return step.text;
    }
    return {};
}

}  // namespace

PageSession::PageSession(simhost::SimHost& host) : host_(host) {
    // The folder comes before the first Start because files are named relative to it. That Start,
    // with an empty text, creates player_ and person_, which Deliver, AllHoles and Journal use
    // without a null test.
    mkdir(kPageFolder, 0755);
    if (chdir(kPageFolder) != 0) std::fprintf(stderr, "the page's module: no folder %s\n", kPageFolder);
    std::string ignored;
    Start("", "", ignored);
}

simhost::PersonScreen PageSession::Screen() {
    simhost::PersonScreen screen;
    screen.word = "page";
    screen.beforeLine = [this] { WaitForThePersonInDialogs(host_); };
    screen.dialogActions = [] { return TakePersonActions(); };
    screen.record = [this](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) record_ += line + "\n";
    };
    return screen;
}

bool PageSession::Play(const std::string& name, const std::string& text, const std::string& drawing,
                       std::string& errors) {
    // The settings dialog waits inside an event, so replacing person_ now would destroy the object
    // whose call is still running. On the constructor's call person_ is still null.
    if (person_ && person_->Busy()) {
        errors = "an event is being handled";
        return false;
    }
    std::vector<std::string> refused;
    simhost::SessionScript script =
        simhost::ParseSessionText(name.empty() ? "page.session" : name, text, refused);
    simhost::DrawingFileResult given;
    // A drawing given apart replaces the script's own drawing lines, so their files are not read
    // here. When parsing already failed, no drawing is read at all.
    if (refused.empty() && !drawing.empty()) {
        given = simhost::ReadDrawingFile(drawing);
        if (!given.drawing) refused.push_back(given.error);
    } else if (refused.empty()) {
        std::string error;
        std::vector<std::string> warnings;
        if (!simhost::ReadSessionDrawings(script, name, error, warnings)) refused.push_back(error);
    }
    if (!refused.empty()) {
        errors.clear();
        for (const std::string& line : refused) errors += ForThePerson(line) + "\n";
        return false;
    }
    // Every refusal has returned by now, so a failed Play leaves the old session whole. person_
    // goes first because it was built on *player_.
    person_.reset();
    player_.reset();
    host_.Reset();
    host_.Note("session: " + (name.empty() ? std::string("(none, the page only)") : name));
    // Its own bytes too: the DXF download writes the new dimensions into them.
    if (given.drawing) host_.LoadDrawing(given.drawing, drawing, given.bytes);
    player_ = std::make_unique<simhost::SessionPlayer>(host_, &Startup);
    person_ = std::make_unique<simhost::PersonSession>(host_, *player_, Screen());
    // Set before Perform("start") below, whose lines the record callback appends; setting it later
    // would wipe them.
    record_ = RecordStart(text, script, drawing);
    player_->Play(script);
    sessionName_ = name;
    seen_.clear();
    // A new drawing can have the same counts as the old one; this number still changes the key in
    // Scene.
    ++starts_;
    // A session that never reached the command (none, a drawing alone) leaves the page
    // without a prompt until the first motion: the command is started for the person, so
    // that its prompt shows from the start; the record starts it too.
    if (std::none_of(script.steps.begin(), script.steps.end(),
                     [](const simhost::SessionStep& step) { return step.DrivesCommand(); }))
        person_->Perform("start");
    return true;
}

bool PageSession::Start(const std::string& name, const std::string& text, std::string& errors) {
    if (!Play(name, text, "", errors)) return false;
    openedSession_.clear();
    openedText_.clear();
    drawingName_.clear();
    waitingFor_.clear();
    return true;
}

bool PageSession::OpenSession(const std::string& name, const std::string& text, std::string& errors) {
    if (drawingName_.empty()) {
        // Parse errors are dropped here because Play parses the text again and reports them.
        std::vector<std::string> refused;
        const std::string wanted = DrawingOf(simhost::ParseSessionText(name, text, refused));
        if (refused.empty() && !wanted.empty() && !PageHasFile(wanted)) {
            if (person_ && person_->Busy()) {
                errors = "an event is being handled";
                return false;
            }
            // Although the answer is false, the session is remembered: OpenDrawing finds it and
            // plays it on whatever drawing comes next, even one with another name. What is on the
            // page now stays as it is.
            openedSession_ = name;
            openedText_ = text;
            waitingFor_ = wanted;
            errors = name + " needs its drawing " + wanted + ": open it too\n";
            return false;
        }
    }
    if (!Play(name, text, drawingName_, errors)) return false;
    openedSession_ = name;
    openedText_ = text;
    waitingFor_.clear();
    return true;
}

bool PageSession::OpenDrawing(const std::string& name, std::string& errors) {
    const bool withSession = !openedSession_.empty();
    // Alone, the drawing becomes a one-line script, so it is read as the script's own drawing and
    // stays uncommented in the record. On failure waitingFor_ is kept, and another drawing can be
    // tried.
    const bool played = withSession ? Play(openedSession_, openedText_, name, errors)
                                    : Play("", simhost::DrawingLine(name) + "\n", "", errors);
    if (!played) return false;
    drawingName_ = name;
    waitingFor_.clear();
    return true;
}

bool PageSession::Deliver(PersonEvent event, double x, double y, double pixelsPerUnit) {
    switch (event) {
        case PersonEvent::Move:
            return person_->Move(x, y);
        case PersonEvent::Pick:
            return person_->Pick(x, y, pixelsPerUnit);
        case PersonEvent::Confirm:
            return person_->Confirm();
        case PersonEvent::Undo:
            return person_->Undo();
    }
    return false;
}

simhost::AllHolesOutcome PageSession::AllHoles() { return person_->AllHoles(); }

const simhost::DrawingScene& PageSession::Scene() {
    const std::string key = std::to_string(starts_) + ":" + PermanentKey(host_);
    if (key != sceneKey_) {
        scene_ = simhost::BuildLastingScene(host_);
        sceneKey_ = key;
    }
    // Previews are not counted in the key, so they are set on every call, cached scene or not.
    simhost::SetPreviews(scene_, host_);
    return scene_;
}

simhost::WindowView PageSession::Fit(int width, int height) {
    const simhost::DrawingScene& scene = Scene();
    seen_.clear();
    // Called for its effect on seen_: all that is drawn now counts as seen, so KeepShown grows the
    // view just for what appears later.
    simhost::NewContent(scene, seen_);
    return simhost::WindowView::Fit(simhost::WholeContent(scene), width, height);
}

simhost::WindowView PageSession::KeepShown(const simhost::WindowView& view, int width, int height) {
    simhost::WindowView kept = view;
    kept.KeepShown(simhost::NewContent(Scene(), seen_), width, height);
    return kept;
}

std::string PageSession::Journal() {
    // Comes before the journal is read, so that lines written by the startup are in the text.
    player_->EnsureStartup();
    std::string text;
    for (const std::string& line : host_.Journal()) text += line + "\n";
    for (const std::string& line : simhost::DumpPluginKey()) text += line + "\n";
    return text + simhost::SessionDoneNote(host_) + "\n";
}

}  // namespace page
