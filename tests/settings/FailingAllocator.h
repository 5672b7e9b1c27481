// Global operator new that can be told to fail, for showing that no
// allocation failure escapes the settings code.
#pragma once

#include <cstddef>

namespace failing_allocator {

// From now on, the allocation after `successes` more succeed throws
// std::bad_alloc, and so does every one after it until Disarm.
void FailAfter(std::size_t successes);
void Disarm();
// Whether an allocation was refused since the last FailAfter.
bool Refused();

}  // namespace failing_allocator
