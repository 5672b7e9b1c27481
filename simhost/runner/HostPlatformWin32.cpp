// --registry FILE on Windows: the session gets a registry of its own in place of the
// user's HKEY_CURRENT_USER, kept in FILE in the stand-in registry's format, as the native
// build does. A private key below the real HKEY_CURRENT_USER stands in for it for the
// whole process (RegOverridePredefKey), so the plug-in, loaded into this process, reads
// and writes there; it is filled from FILE first and written back to FILE at the end,
// then removed. Without the option the session uses the user's own registry.
#include "simhost/runner/FileAccess.h"
#include "simhost/runner/HostPlatform.h"
#include "simhost/session/RegistryValues.h"
#include "standin/atomicfile/AtomicFile.h"
#include "standin/registry/RegistryImage.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdlib>
#include <vector>

namespace simhost {
namespace {

// Where the session's registry lives while it runs: one key per process.
std::string PrivateKeyPath() {
    return "Software\\OrdinateMarker\\ryn-host\\" + std::to_string(GetCurrentProcessId());
}

HKEY gPrivateKey = nullptr;
// What HKEY_CURRENT_USER was before: the user's own, or what the process had put in its
// place already (a test program).
HKEY gPreviousKey = nullptr;

// Back to the HKEY_CURRENT_USER of before, and the session's copy gone.
void DropPrivateRegistry() {
    if (gPrivateKey == nullptr) return;
    RegOverridePredefKey(HKEY_CURRENT_USER, gPreviousKey);
    RegCloseKey(gPrivateKey);
    RegCloseKey(gPreviousKey);
    gPrivateKey = gPreviousKey = nullptr;
    RegDeleteTreeA(HKEY_CURRENT_USER, PrivateKeyPath().c_str());
}

std::string WindowsReason(LONG code) {
    char* text = nullptr;
    FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = text != nullptr ? text : "error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

LONG WriteImage(const registry_file::Image& image) {
    for (const registry_file::ImageKey& key : image) {
        HKEY opened = nullptr;
        const LONG created =
            RegCreateKeyExA(HKEY_CURRENT_USER, key.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &opened, nullptr);
        if (created != ERROR_SUCCESS) return created;
        for (const registry_file::ImageValue& value : key.values) {
            const LONG set = RegSetValueExA(opened, value.name.c_str(), 0, value.type,
                                            reinterpret_cast<const BYTE*>(value.data.data()),
                                            static_cast<DWORD>(value.data.size()));
            if (set != ERROR_SUCCESS) {
                RegCloseKey(opened);
                return set;
            }
        }
        RegCloseKey(opened);
    }
    return ERROR_SUCCESS;
}

// The key's values and, below it, its subkeys', parents first.
LONG ReadImage(HKEY key, const std::string& path, registry_file::Image& image) {
    registry_file::ImageKey out{path, {}};
    const LONG read = ReadKeyValues(key, out.values);
    if (read != ERROR_SUCCESS) return read;
    image.push_back(std::move(out));
    std::vector<char> name(16384);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        const LONG listed =
            RegEnumKeyExA(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (listed == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (listed != ERROR_SUCCESS) return listed;
        const std::string child(name.data(), nameLength);
        HKEY opened = nullptr;
        const LONG open = RegOpenKeyExA(key, child.c_str(), 0, KEY_READ, &opened);
        if (open != ERROR_SUCCESS) return open;
        const LONG below = ReadImage(opened, path.empty() ? child : path + "\\" + child, image);
        RegCloseKey(opened);
        if (below != ERROR_SUCCESS) return below;
    }
}

}  // namespace

std::FILE* BinaryStdout() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    return stdout;
}

bool LoadRegistryFile(const std::string& path, std::string& error) {
    std::string reason;
    registry_file::Image image;
    if (KindOfPath(path, reason) != PathKind::Missing) {  // a first run: the registry starts empty
        std::string text;
        if (!ReadWholeFile(path, text, reason)) {
            error = "ryn-host: cannot read the registry file " + path + ": " + reason;
            return false;
        }
        registry_file::ParseError refused;
        if (!registry_file::ParseImage(text, image, refused)) {
            error = path + ":" + std::to_string(refused.line) + ": " + refused.message;
            return false;
        }
    }
    const std::string privatePath = PrivateKeyPath();
    RegDeleteTreeA(HKEY_CURRENT_USER, privatePath.c_str());
    // A handle of the key HKEY_CURRENT_USER stands for now (Wine's RegOpenKeyEx gives
    // none for an empty name; creating the key "" opens it).
    LONG done = RegCreateKeyExA(HKEY_CURRENT_USER, "", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                nullptr, &gPreviousKey, nullptr);
    if (done == ERROR_SUCCESS)
        done = RegCreateKeyExA(HKEY_CURRENT_USER, privatePath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &gPrivateKey, nullptr);
    if (done == ERROR_SUCCESS) done = RegOverridePredefKey(HKEY_CURRENT_USER, gPrivateKey);
    static const bool dropAtExit = std::atexit(DropPrivateRegistry) == 0;
    static_cast<void>(dropAtExit);
    if (done == ERROR_SUCCESS) done = WriteImage(image);
    if (done != ERROR_SUCCESS) {
        if (gPrivateKey == nullptr && gPreviousKey != nullptr) {
            RegCloseKey(gPreviousKey);
            gPreviousKey = nullptr;
        }
        DropPrivateRegistry();
        error = "ryn-host: cannot give the session the registry of " + path + ": " + WindowsReason(done);
        return false;
    }
    return true;
}

bool SaveRegistryFile(const std::string& path, std::string& error) {
    registry_file::Image image;
    const LONG read = gPrivateKey != nullptr ? ReadImage(HKEY_CURRENT_USER, "", image) : ERROR_SUCCESS;
    DropPrivateRegistry();
    if (read != ERROR_SUCCESS) {
        error = "ryn-host: cannot read the session's registry for " + path + ": " + WindowsReason(read);
        return false;
    }
    std::string reason;
    if (atomic_file::WriteFileAtomically(path, registry_file::FormatImage(image), &reason)) return true;
    error = "ryn-host: cannot write the registry file " + path + ": " + reason;
    return false;
}

}  // namespace simhost
