#pragma once
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <span>
#include <vector>

namespace lk {

/// A single-producer, single-consumer queue of float samples between the frame thread and a
/// device thread. Lock-free, sized once; a write that does not fit is cut short, a read of more
/// than is queued returns what there is. Neither side ever waits or allocates.
class SampleRing {
public:
    explicit SampleRing(size_t capacity) : buffer_(std::bit_ceil(std::max<size_t>(capacity, 2))) {}

    size_t Capacity() const { return buffer_.size(); }
    size_t Available() const {
        return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire);
    }
    size_t Space() const { return Capacity() - Available(); }

    /// Producer side: queues as much of `in` as fits and returns how much that was.
    size_t Write(std::span<const float> in) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t head = head_.load(std::memory_order_acquire);
        const size_t n = std::min(in.size(), Capacity() - (tail - head));
        for (size_t i = 0; i < n; ++i)
            buffer_[(tail + i) & (Capacity() - 1)] = in[i];
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }

    /// Consumer side: moves up to out.size() samples into `out` and returns how many.
    size_t Read(std::span<float> out) {
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t tail = tail_.load(std::memory_order_acquire);
        const size_t n = std::min(out.size(), tail - head);
        for (size_t i = 0; i < n; ++i)
            out[i] = buffer_[(head + i) & (Capacity() - 1)];
        head_.store(head + n, std::memory_order_release);
        return n;
    }

private:
    std::vector<float> buffer_;
    // Free-running counters: their difference is the fill, their low bits the index.
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace lk
