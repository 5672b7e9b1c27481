/*
 * Checks the host's recorded calls against a test's expected list and describes the differences as
 * text. An expectation has one of two forms, a journal line or a function with its text, told
 * apart by whether the function name is empty. Calls are paired by position, so one extra call
 * early on can make the later pairs differ too.
 */
#include "tests/support/CallExpectations.h"

#include "tests/support/Cp949.h"

#include <sstream>

ExpectedCall Call(std::string line) { return {std::move(line), "", ""}; }

ExpectedCall TextCall(std::string function, const std::string& koreanWords) {
    return {"", std::move(function), Cp949(koreanWords)};
}

namespace {

bool Matches(const simhost::HostCall& call, const ExpectedCall& expected) {
    // For a text call the function and the bytes decide; the rest of the journal line is not
    // compared.
    if (!expected.function.empty()) {
        return call.function == expected.function && call.text == expected.cp949;
    }
    const std::string line = call.Line();
    const std::string anyAnswer = " = *";
    if (expected.line.size() >= anyAnswer.size() &&
        expected.line.compare(expected.line.size() - anyAnswer.size(), anyAnswer.size(), anyAnswer) == 0) {
        // Drops only the star: "F(1) = *" leaves the head "F(1) = ", which accepts "F(1) = 5" but
        // not a line without an answer.
        const std::string head = expected.line.substr(0, expected.line.size() - anyAnswer.size() + 3);
        return line.compare(0, head.size(), head) == 0;
    }
    return line == expected.line;
}

std::string Describe(const ExpectedCall& expected) {
    return expected.function.empty() ? expected.line : expected.function + "(<text in CP949>)";
}

}  // namespace

std::string CompareCalls(const std::vector<simhost::HostCall>& actual,
                         const std::vector<ExpectedCall>& expected) {
    std::ostringstream account;
    const size_t common = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < common; ++i) {
        if (!Matches(actual[i], expected[i])) {
            account << "call " << i << ": expected " << Describe(expected[i]) << "\n        got "
                    << actual[i].Line() << "\n";
        }
    }
    // At most one of these two loops runs, for the longer list.
    for (size_t i = common; i < expected.size(); ++i)
        account << "call " << i << " missing: " << Describe(expected[i]) << "\n";
    for (size_t i = common; i < actual.size(); ++i)
        account << "call " << i << " not expected: " << actual[i].Line() << "\n";
    // Something has been written only if a call differed, so a full match returns the empty string
    // that EXPECT_CALLS compares with.
    if (account.tellp() > 0) {
        account << "all calls:\n";
        for (const auto& call : actual) account << "  " << call.Line() << "\n";
    }
    return account.str();
}

std::vector<std::string> CallLines(const std::vector<simhost::HostCall>& calls) {
    std::vector<std::string> lines;
    for (const auto& call : calls) lines.push_back(call.Line());
    return lines;
}

int CountCalls(const std::vector<simhost::HostCall>& calls, const std::string& function) {
    int count = 0;
    for (const auto& call : calls) count += call.function == function ? 1 : 0;
    return count;
}
