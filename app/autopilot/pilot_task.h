#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace lk::autopilot {

class FrameClock;

/// One errand of the autopilot written as a C++20 coroutine: `co_await Child()` runs a smaller
/// errand to its end and yields its success, `co_await clock.NextFrame()` hands the frame back to
/// the runner. The task owns its coroutine; the clock resumes the innermost one each frame. A
/// task finishes with `co_return true` when its errand is done, `false` when it gave up.
/// GCC 12 miscompiles a `co_await` inside an `if` or `while` condition (the resumed coroutine
/// traps): name the result first, `const bool done = co_await Child(); if (!done) ...`.
class PilotTask {
public:
    struct promise_type {
        std::coroutine_handle<> parent;
        bool succeeded = false;

        PilotTask get_return_object() {
            return PilotTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                const std::coroutine_handle<> parent = self.promise().parent;
                return parent ? parent : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_value(bool ok) { succeeded = ok; }
        // The autopilot's errands throw nothing; a throw is a programming mistake.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    PilotTask(PilotTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    PilotTask& operator=(PilotTask&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    PilotTask(const PilotTask&) = delete;
    ~PilotTask() {
        if (handle_)
            handle_.destroy();
    }

    bool Done() const { return !handle_ || handle_.done(); }
    bool Succeeded() const { return handle_ && handle_.done() && handle_.promise().succeeded; }
    /// Runs the task from its start up to its first wait (the root's first resume).
    void Start() { handle_.resume(); }

    // Awaiting a child runs it at once and comes back here when it finishes.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().parent = parent;
        return handle_;
    }
    bool await_resume() const noexcept { return handle_.promise().succeeded; }

private:
    explicit PilotTask(Handle h) : handle_(h) {}
    Handle handle_;
};

/// The frame boundary of the autopilot's tasks: `co_await clock.NextFrame()` suspends the whole
/// chain of errands, and `Resume()` (once a frame, from the runner) wakes its innermost one.
class FrameClock {
public:
    struct NextFrameAwaiter {
        FrameClock& clock;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { clock.waiting_ = waiting; }
        void await_resume() const noexcept {}
    };
    NextFrameAwaiter NextFrame() { return {*this}; }

    /// Wakes the errand that waits for this frame; false when none waits.
    bool Resume() {
        const std::coroutine_handle<> waiting = std::exchange(waiting_, {});
        if (!waiting)
            return false;
        waiting.resume();
        return true;
    }

    /// Forgets the waiting errand: its task was destroyed, broken off.
    void Forget() { waiting_ = {}; }

private:
    std::coroutine_handle<> waiting_;
};

}  // namespace lk::autopilot
