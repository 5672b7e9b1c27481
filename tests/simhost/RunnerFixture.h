// ryn-host run as a whole by the tests: a folder of each test's own, its files, and
// RunHost with the fake command (or another Startup).
#pragma once

#include "simhost/runner/HostMain.h"
#include "simhost/session/PluginKey.h"
#include "tests/simhost/FakeCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace runner_test {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        ClearKey();
        // CTest runs each test as its own process, many at once, and builds may run
        // side by side: a folder of its own for each test, removed afterwards.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; dir_.empty(); ++attempt) {
            const fs::path dir =
                fs::path(::testing::TempDir()) /
                ("runner-" + name + "-" + std::to_string(now) + "-" + std::to_string(attempt));
            if (fs::create_directory(dir)) dir_ = dir.string() + "/";
        }
    }
    void TearDown() override {
        ClearKey();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Every test program has a registry of its own (tests/support/TestEnvironment.h).
    static void ClearKey() { simhost::ClearPluginKey(); }

    std::string Path(const std::string& name) {
        return dir_ + "runner-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               name;
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    std::string WriteSession(const std::string& text) {
        const std::string path = Path("s.session");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // ryn-host with these arguments, the plug-in's Startup being `startup`.
    int Run(std::vector<std::string> arguments, simhost::StartupFunction startup = &fake::Startup) {
        arguments.insert(arguments.begin(), "ryn-host");
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        return simhost::RunHost(static_cast<int>(arguments.size()), argv.data(),
                                [this, startup](std::string&) {
                                    ++loads_;
                                    return startup;
                                });
    }

    std::string dir_;
    int loads_ = 0;
};

}  // namespace runner_test
