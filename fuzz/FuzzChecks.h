// What the fuzz harnesses of the text readers check of every answer.
#pragma once

#include <string>
#include <string_view>

// Prints what broke and aborts, so that a fuzzer reports the input.
[[noreturn]] void FuzzFail(const std::string& what);

// Lines as the readers count them: one per '\n', and a last one without it.
int LineCount(std::string_view text);

// Whether a message can go to a terminal as it is: UTF-8, no control bytes.
bool IsReadableMessage(const std::string& message);
