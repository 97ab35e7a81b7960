/*
 * Replaces the ordinary global operator new and delete with malloc and free, and counts the calls
 * to new while a counter object lives. All forms add to one running total. Each AllocationCounter
 * notes that total when constructed and reports the difference.
 */
#include "tests/support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
size_t gAllocations = 0;
// A depth rather than a flag, so ending an inner counter leaves an outer one counting.
int gCounting = 0;

void* Allocate(size_t size) {
    if (gCounting > 0)
        ++gAllocations;
    // malloc(0) may return null, which would pass for failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
// The standard library's nothrow forms (std::stable_sort's buffer) must pair with our delete.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    if (gCounting > 0)
        ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace lk::test {

AllocationCounter::AllocationCounter() : start_(gAllocations) {
    ++gCounting;
}
AllocationCounter::~AllocationCounter() {
    --gCounting;
}
size_t AllocationCounter::Count() const {
    return gAllocations - start_;
}

}  // namespace lk::test
