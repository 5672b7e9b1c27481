// The page's module: plain C functions that page.js calls through ccall. Texts go out
// as UTF-8, valid until the next call. om_page_event may wait for the person in the
// settings dialog, so the page calls it with {async: true} and awaits it; while it is
// suspended no other function may be called.
#include "simhost/core/SimHost.h"
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/svg/SvgWriter.h"
#include "standin/registry/RegistryStandIn.h"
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

}  // namespace

extern "C" {

// Plays a session (its file name and text) on a new drawing: 1, or 0 with the refused
// lines in om_page_errors().
EMSCRIPTEN_KEEPALIVE int om_page_start(const char* name, const char* text) {
    return Guarded(
        [&] {
            std::string errors;
            const bool started = Session().Start(name, text, errors);
            if (started) ++Starts();
            Give(errors);
            return started ? 1 : 0;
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

// kind 0 a motion, 1 a pick (snapped within `tolerance` drawing units), 2 the confirm.
// 1 when taken, 0 when an event is still being handled.
EMSCRIPTEN_KEEPALIVE int om_page_event(int kind, double x, double y, double tolerance) {
    return Guarded(
        [&] {
            const page::PersonEvent event = kind == 0   ? page::PersonEvent::Move
                                            : kind == 1 ? page::PersonEvent::Pick
                                                        : page::PersonEvent::Confirm;
            return Session().Deliver(event, x, y, tolerance) ? 1 : 0;
        },
        0);
}

EMSCRIPTEN_KEEPALIVE int om_page_inputs() { return Session().Inputs(); }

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

EMSCRIPTEN_KEEPALIVE const char* om_page_dxf() {
    return Guarded([] { return Give(simhost::DrawingDxf(simhost::SimHost::Instance()).text); }, "");
}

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
