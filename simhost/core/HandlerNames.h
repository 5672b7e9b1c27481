// Readable names for the plug-in's handlers in the journal. A handler nobody named
// is numbered per kind in the order the host first sees it: ready#1, execute#1,
// handler#1. No addresses, so two runs and the two builds write the same journal.
#pragma once

#include <map>
#include <string>

namespace simhost {

enum class HandlerKind { Ready, Execute, Other };

class HandlerNames {
public:
    void Clear();
    void Name(const void* function, const std::string& name);
    // "null" for a null handler.
    std::string NameOf(const void* function, HandlerKind kind);

private:
    std::map<const void*, std::string> names_;
    int counts_[3] = {0, 0, 0};
};

template <typename Function>
const void* HandlerAddress(Function function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace simhost
