// Comparing the host calls a handler made with the calls a test expects.
#pragma once

#include "simhost/core/SimHost.h"

#include <string>
#include <vector>

struct ExpectedCall {
    std::string line;      // the whole journal line; a trailing " = *" accepts any answer
    std::string function;  // for a text call: the function ...
    std::string cp949;     // ... and the exact bytes of its text
};

// A call whose journal line must match.
ExpectedCall Call(std::string line);
// A text call: the function and the text's bytes, converted from the quoted words by the test.
ExpectedCall TextCall(std::string function, const std::string& koreanWords);

// Empty when the calls are the expected ones, in order; otherwise a readable account.
std::string CompareCalls(const std::vector<simhost::HostCall>& actual,
                         const std::vector<ExpectedCall>& expected);

#define EXPECT_CALLS(actual, ...) EXPECT_EQ("", CompareCalls((actual), __VA_ARGS__))

// The lines of the calls, for a failure message or a search.
std::vector<std::string> CallLines(const std::vector<simhost::HostCall>& calls);
// How many calls went to `function`.
int CountCalls(const std::vector<simhost::HostCall>& calls, const std::string& function);
