/*
 * Replaces the program's global operator new to record the largest size requested in an atomic,
 * which LargestAllocation resets when constructed and returns from Bytes.
 */
#include "tests/platform/core/AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> largest{0};
}  // namespace

namespace allocationtest {

LargestAllocation::LargestAllocation() {
    largest = 0;
}

std::size_t LargestAllocation::Bytes() const {
    return largest.load();
}

}  // namespace allocationtest

void* operator new(std::size_t size) {
    std::size_t seen = largest.load();
    // On failure compare_exchange_weak reloads seen, so the loop ends once this size is stored or
    // a larger one is.
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    // Zero is asked as 1 so a zero-size new still gets a distinct pointer.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
