// What every test program of ours needs of the system, for the life of one object made
// first thing in main. Under Windows (Wine): the Korean Windows the plug-in is made for,
// ANSI and OEM code page 949 (otherwise the program must fail at once), and an
// HKEY_CURRENT_USER of the program's own, so that test programs running side by side
// never share the plug-in's key. Natively there is nothing to do: each process has a
// registry stand-in of its own.
#pragma once

#include <memory>

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // false: the program must stop; the reason is on standard error.
    bool Ready() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
