/*
 * Maps handler addresses to names and remembers each number it gives out, so an address keeps its
 * name until Clear or a new Name.
 */
#include "simhost/core/HandlerNames.h"

namespace simhost {

void HandlerNames::Clear() {
    names_.clear();
    for (int& count : counts_) count = 0;
}

void HandlerNames::Name(const void* function, const std::string& name) { names_[function] = name; }

std::string HandlerNames::NameOf(const void* function, HandlerKind kind) {
    if (function == nullptr) return "null";
    const auto found = names_.find(function);
    if (found != names_.end()) return found->second;
    static const char* const kPrefixes[] = {"ready#", "execute#", "handler#"};
    // The kind indexes both the prefixes and the counters, so their order must follow HandlerKind.
    const int index = static_cast<int>(kind);
    std::string name = kPrefixes[index] + std::to_string(++counts_[index]);
    names_[function] = name;
    return name;
}

}  // namespace simhost
