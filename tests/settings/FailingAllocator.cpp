/*
 * Replaces the global operator new and delete with malloc and free, and lets a test make
 * allocations fail after a chosen count. FailAfter sets the state that Allocate consults, Disarm
 * ends the failures, and Refused can still be asked afterwards.
 */
#include "tests/settings/FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

bool armed = false;
bool refused = false;
std::size_t remaining = 0;

void* Allocate(std::size_t size) {
    if (armed) {
        // After FailAfter(2) two allocations bring remaining to 0, and the third throws.
        if (remaining == 0) {
            refused = true;
            throw std::bad_alloc();
        }
        --remaining;
    }
    // malloc may answer null for zero bytes, which operator new must not return, so one byte is
    // requested.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace failing_allocator {

void FailAfter(std::size_t successes) {
    remaining = successes;
    refused = false;
    armed = true;
}

void Disarm() { armed = false; }

bool Refused() { return refused; }

}  // namespace failing_allocator

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
