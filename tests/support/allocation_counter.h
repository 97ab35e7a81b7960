#pragma once
// Counts heap allocations made through operator new while a counter is alive, so tests can
// prove that a steady frame allocates nothing. Link lk_allocation_counter into the test binary.
#include <cstddef>

namespace lk::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    size_t Count() const;

private:
    size_t start_;
};

}  // namespace lk::test
