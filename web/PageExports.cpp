// The page's module: plain C functions that page.js calls through ccall. Texts go out
// as UTF-8, valid until the next call. om_page_event may wait for the person in the
// settings dialog, so the page calls it with {async: true} and awaits it; while it is
// suspended no other function may be called.
#include "simhost/core/SimHost.h"
#include "simhost/dxfmerge/HostDxf.h"
#include "simhost/svg/SvgWriter.h"
#include "standin/registry/RegistryStandIn.h"
#include "web/JsonText.h"
#include "web/PageDialog.h"
#include "web/PageSession.h"
#include "web/PageView.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

namespace {

page::PageSession& Session() {
    static page::PageSession session(simhost::SimHost::Instance());
    return session;
}

std::string& Answer() {
    static std::string answer;
    return answer;
}

int& Starts() {
    static int starts = 0;
    return starts;
}

// The key of what lasts on the page, with the number of sessions started: a new session
// is a new drawing, whatever it holds.
std::string LastingKey() {
    return std::to_string(Starts()) + ":" + page::PermanentKey(simhost::SimHost::Instance());
}

// Why the last DXF asked for is empty: its drawing cannot take the dimensions.
std::string& DxfRefusal() {
    static std::string refusal;
    return refusal;
}

std::string& FileBuffer() {
    static std::string buffer;
    return buffer;
}

const char* Give(std::string text) {
    Answer() = std::move(text);
    return Answer().c_str();
}

// Nothing may escape into the page: what throws answers `failed`.
template <typename Call>
auto Guarded(Call call, decltype(call()) failed) noexcept -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the page's module: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "the page's module: an unexpected error\n");
    }
    return failed;
}

constexpr char kRegistryFile[] = "/tmp/page-registry";

// A start's answer: 1, or 0 with why in om_page_errors().
int Started(bool started, const std::string& errors) {
    if (started) ++Starts();
    Give(errors);
    return started ? 1 : 0;
}

const char* GiveView(const simhost::WindowView& view) {
    page::JsonOut json;
    json.Raw("{\"scale\":").Number(view.Scale()).Raw(",\"ox\":").Number(view.OffsetX());
    json.Raw(",\"oy\":").Number(view.OffsetY()).Raw("}");
    return Give(json.Take());
}

}  // namespace

extern "C" {

// Plays a session (its file name and text) on a new drawing: 1, or 0 with the refused
// lines in om_page_errors().
EMSCRIPTEN_KEEPALIVE int om_page_start(const char* name, const char* text) {
    return Guarded(
        [&] {
            std::string errors;
            return Started(Session().Start(name, text, errors), errors);
        },
        0);
}

// A session the person opened, on the drawing the person opened if any: as om_page_start;
// a session that waits for its drawing answers 0 and says so.
EMSCRIPTEN_KEEPALIVE int om_page_open_session(const char* name, const char* text) {
    return Guarded(
        [&] {
            std::string errors;
            return Started(Session().OpenSession(name, text, errors), errors);
        },
        0);
}

// A drawing the person opened, kept with om_page_put_file: as om_page_start.
EMSCRIPTEN_KEEPALIVE int om_page_open_drawing(const char* name) {
    return Guarded(
        [&] {
            std::string errors;
            return Started(Session().OpenDrawing(name, errors), errors);
        },
        0);
}

EMSCRIPTEN_KEEPALIVE const char* om_page_errors() { return Answer().c_str(); }

// The last answer's length in bytes: the DXF is in a code page, not UTF-8, so the page
// takes it as bytes.
EMSCRIPTEN_KEEPALIVE int om_page_answer_size() { return static_cast<int>(Answer().size()); }

// A file of the page (a DXF drawing): the page writes its `size` bytes at the answer,
// then om_page_put_file stores them as kPageFolder/NAME. Null when there is no memory.
EMSCRIPTEN_KEEPALIVE char* om_page_file_buffer(int size) {
    return Guarded(
        [&]() -> char* {
            FileBuffer().assign(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
            return FileBuffer().data();
        },
        nullptr);
}

// 1 when stored; the name must be a plain file name.
EMSCRIPTEN_KEEPALIVE int om_page_put_file(const char* name) {
    return Guarded(
        [&] {
            const std::string file = name;
            if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..") return 0;
            mkdir(page::kPageFolder, 0755);
            std::ofstream out(std::string(page::kPageFolder) + "/" + file,
                              std::ios::binary | std::ios::trunc);
            out.write(FileBuffer().data(), static_cast<std::streamsize>(FileBuffer().size()));
            FileBuffer().clear();
            FileBuffer().shrink_to_fit();
            return out.good() ? 1 : 0;
        },
        0);
}

// kind 0 a motion, 1 a pick (snapped at the page's scale, pixelsPerUnit), 2 the confirm,
// 3 undo. 1 when taken, 0 when an event is still being handled.
EMSCRIPTEN_KEEPALIVE int om_page_event(int kind, double x, double y, double pixelsPerUnit) {
    return Guarded(
        [&] {
            const page::PersonEvent event = kind == 0   ? page::PersonEvent::Move
                                            : kind == 1 ? page::PersonEvent::Pick
                                            : kind == 2 ? page::PersonEvent::Confirm
                                                        : page::PersonEvent::Undo;
            return Session().Deliver(event, x, y, pixelsPerUnit) ? 1 : 0;
        },
        0);
}

// All holes: 0 done, 1 the drawing has no hole, 2 not at the origin step, 3 not taken
// (nothing was handed over for these), 4 the origin taken but the command is in shape
// indication (a confirm goes back to points).
EMSCRIPTEN_KEEPALIVE int om_page_all_holes() {
    return Guarded(
        [] {
            switch (Session().AllHoles()) {
                case simhost::AllHolesOutcome::Done:
                    return 0;
                case simhost::AllHolesOutcome::NoHoles:
                    return 1;
                case simhost::AllHolesOutcome::NotAtOrigin:
                    return 2;
                case simhost::AllHolesOutcome::ShapeIndication:
                    return 4;
                case simhost::AllHolesOutcome::NotTaken:
                    break;
            }
            return 3;
        },
        3);
}

EMSCRIPTEN_KEEPALIVE int om_page_inputs() { return Session().Inputs(); }

// What a click at (x, y) would pick: {"snapped":bool,"x":..,"y":..,"element":ID} (element
// 0: a point, snapped to one of the drawing's or the cursor's own).
EMSCRIPTEN_KEEPALIVE const char* om_page_aim(double x, double y, double pixelsPerUnit) {
    return Guarded(
        [&] {
            const simhost::PickChoice choice = Session().Aim(x, y, pixelsPerUnit);
            page::JsonOut json;
            json.Raw("{\"snapped\":").Bool(choice.snapped).Raw(",\"x\":").Number(choice.x);
            json.Raw(",\"y\":").Number(choice.y).Raw(",\"element\":");
            json.Integer(choice.kind == simhost::PickChoice::Kind::Element ? choice.elementId : 0).Raw("}");
            return Give(json.Take());
        },
        "null");
}

// {"points":N,"session":..,"drawing":..,"waiting":..}: the points picked in this use, the
// session played, the drawing the person opened, the drawing a session waits for.
EMSCRIPTEN_KEEPALIVE const char* om_page_person() {
    return Guarded(
        [] {
            page::PageSession& session = Session();
            page::JsonOut json;
            json.Raw("{\"points\":").Integer(session.PickedPoints()).Raw(",\"session\":");
            json.Text(session.SessionName()).Raw(",\"drawing\":").Text(session.DrawingName());
            json.Raw(",\"waiting\":").Text(session.WaitingFor()).Raw("}");
            return Give(json.Take());
        },
        "null");
}

// The view fitted to all that is drawn: {"scale":..,"ox":..,"oy":..}, drawing (x, y) at
// pixel (ox + x * scale, oy - y * scale) of a drawing area of width x height pixels.
EMSCRIPTEN_KEEPALIVE const char* om_page_fit(int width, int height) {
    return Guarded([&] { return GiveView(Session().Fit(width, height)); }, "null");
}

// After an event: the view given, grown when what the event made appear would leave it.
EMSCRIPTEN_KEEPALIVE const char* om_page_keep_shown(double scale, double ox, double oy, int width,
                                                    int height) {
    return Guarded(
        [&] { return GiveView(Session().KeepShown(simhost::WindowView::At(scale, ox, oy), width, height)); },
        "null");
}

// The settings dialog's answers as the page gives them: {"space":-1,...}.
EMSCRIPTEN_KEEPALIVE const char* om_page_answer_codes() {
    return Guarded([] { return Give(page::PersonAnswersJson()); }, "null");
}

EMSCRIPTEN_KEEPALIVE const char* om_page_scene() {
    return Guarded([] { return Give(page::SceneJson(simhost::SimHost::Instance())); }, "null");
}

EMSCRIPTEN_KEEPALIVE const char* om_page_live() {
    return Guarded([] { return Give(page::LiveJson(simhost::SimHost::Instance(), LastingKey())); }, "null");
}

EMSCRIPTEN_KEEPALIVE const char* om_page_permanent_key() {
    return Guarded([] { return Give(LastingKey()); }, "");
}

EMSCRIPTEN_KEEPALIVE const char* om_page_state() {
    return Guarded([] { return Give(page::StateJson(simhost::SimHost::Instance())); }, "null");
}

EMSCRIPTEN_KEEPALIVE const char* om_page_journal() {
    return Guarded([] { return Give(Session().Journal()); }, "");
}

EMSCRIPTEN_KEEPALIVE const char* om_page_svg() {
    return Guarded([] { return Give(simhost::DrawingSvg(simhost::SimHost::Instance())); }, "");
}

// With a drawing opened, its own file with the new dimensions written into it; a file that
// cannot take them gives nothing, and om_page_dxf_refusal() says why.
EMSCRIPTEN_KEEPALIVE const char* om_page_dxf() {
    return Guarded(
        [] {
            simhost::HostDxfFile file = simhost::HostDxf(simhost::SimHost::Instance());
            DxfRefusal() = file.refusal;
            return Give(std::move(file.text));
        },
        "");
}

EMSCRIPTEN_KEEPALIVE const char* om_page_dxf_refusal() { return DxfRefusal().c_str(); }

EMSCRIPTEN_KEEPALIVE const char* om_page_record() {
    return Guarded([] { return Give(Session().Record()); }, "");
}

// The stand-in registry in its file format.
EMSCRIPTEN_KEEPALIVE const char* om_page_registry() {
    return Guarded(
        [] {
            if (!registry_standin::SaveToFile(kRegistryFile)) return Give("");
            std::ifstream file(kRegistryFile, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            return Give(text.str());
        },
        "");
}

// Replaces the registry with the text's (empty: an empty registry): 1, or 0 with why in
// om_page_errors() (the registry is then left as it was).
EMSCRIPTEN_KEEPALIVE int om_page_set_registry(const char* text) {
    return Guarded(
        [&] {
            const std::string bytes = text;
            if (bytes.empty()) {
                registry_standin::Clear();
                return 1;
            }
            registry_standin::FileError error;
            if (registry_standin::LoadFromText(bytes, error)) return 1;
            Give("registry:" + std::to_string(error.line) + ": " + error.message);
            return 0;
        },
        0);
}

}  // extern "C"
