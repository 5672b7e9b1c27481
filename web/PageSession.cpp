#include "web/PageSession.h"

#include "command/StepHandlers.h"
#include "simhost/person/PickTargets.h"
#include "simhost/person/SessionRecording.h"
#include "simhost/runner/DrawingFile.h"
#include "simhost/runner/HostMain.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/PluginKey.h"
#include "web/PageDialog.h"

namespace page {

PageSession::PageSession(simhost::SimHost& host) : host_(host) {
    std::string ignored;
    Start("", "", ignored);
}

bool PageSession::Start(const std::string& name, const std::string& text, std::string& errors) {
    if (busy_) {
        errors = "an event is being handled";
        return false;
    }
    simhost::SessionScript script = simhost::ParseSession(text);
    if (!script.errors.empty()) {
        errors.clear();
        for (const simhost::SessionError& refused : script.errors)
            errors += simhost::FormatSessionError(name, refused) + "\n";
        return false;
    }
    // The drawing, read before anything runs, as the runner reads it.
    const std::string sessionPath = std::string(kPageFolder) + "/" + (name.empty() ? "page.session" : name);
    for (simhost::SessionStep& step : script.steps) {
        if (step.kind != simhost::SessionStep::Kind::Drawing) continue;
        const std::string path = simhost::DrawingPathBeside(sessionPath, step.text);
        step.name = path.substr(path.find_last_of('/') + 1);
        const simhost::DrawingFileResult read = simhost::ReadDrawingFile(path);
        if (!read.drawing) {
            errors = read.error + "\n";
            return false;
        }
        step.drawing = read.drawing;
    }
    player_.reset();
    host_.Reset();
    host_.Note("session: " + (name.empty() ? std::string("(none, the page only)") : name));
    player_ = std::make_unique<simhost::SessionPlayer>(host_, &Startup);
    player_->Play(script);
    record_ = text;
    if (!record_.empty() && record_.back() != '\n') record_ += '\n';
    record_ += "# from here on, what was done on the page\n";
    inputs_ = 0;
    return true;
}

bool PageSession::Deliver(PersonEvent event, double x, double y, double tolerance) {
    if (busy_ || host_.HandlerRunning()) return false;
    switch (event) {
        case PersonEvent::Move:
            Perform(simhost::MoveLine(x, y));
            break;
        case PersonEvent::Pick: {
            const int mask = host_.EventMask();
            const bool elementsFirst = (mask & EVENT_MASK_SHAPE) != 0 && (mask & EVENT_MASK_POINT) == 0;
            const simhost::PickChoice choice =
                simhost::ChoosePick(simhost::BuildDrawingScene(host_), x, y, tolerance, elementsFirst);
            Perform(choice.kind == simhost::PickChoice::Kind::Element
                        ? simhost::ElementPickLine(choice.elementId, choice.x, choice.y)
                        : simhost::PickLine(choice.x, choice.y));
            break;
        }
        case PersonEvent::Confirm:
            Perform(simhost::kConfirmLine);
            break;
    }
    return true;
}

void PageSession::Perform(const std::string& line) {
    // The line as the runner will read it from the record, so that what is delivered is
    // exactly what a replay delivers.
    const simhost::SessionScript parsed = simhost::ParseSession(line);
    if (!parsed.errors.empty() || parsed.steps.size() != 1) {
        host_.Note("note: the page made a line it cannot read back: " + line);
        return;
    }
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(busy_);
    host_.Note("page: " + line);
    WaitForThePersonInDialogs(host_);
    player_->PlayLive(parsed.steps.front());
    for (const DialogAction& action : TakePersonActions())
        record_ += simhost::DialogActionLine(action) + "\n";
    record_ += line + "\n";
    ++inputs_;
}

std::string PageSession::Journal() {
    player_->EnsureStartup();
    std::string text;
    for (const std::string& line : host_.Journal()) text += line + "\n";
    for (const std::string& line : simhost::DumpPluginKey()) text += line + "\n";
    return text + simhost::SessionDoneNote(host_) + "\n";
}

}  // namespace page
