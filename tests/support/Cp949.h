// The test's own conversion of quoted Korean words to the host's code page.
#pragma once

#include <string>

// UTF-8 words to code page 949 bytes (iconv natively, WideCharToMultiByte on Windows,
// the stand-ins' tables in the WebAssembly build).
std::string Cp949(const std::string& utf8);
