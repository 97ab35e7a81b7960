#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace lk {

class SequenceScheduler;

/// Identifies a running sequence; stays valid (reading as not running) after the sequence ends.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

/// What a suspended sequence waits for. Filled in by the awaitables below.
struct SequenceWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, FixedStep, Sequence };
    Kind kind = Kind::None;
    double until = 0;             // GameSeconds / RealSeconds: the clock value to reach
    int64_t afterFrame = 0;       // NextFrame: resume in a frame later than this one
    uint64_t afterFixedStep = 0;  // FixedStep: resume after a fixed step later than this one
    std::function<bool()> predicate;
    uint64_t sequence = 0;
};

/// A resumable timed sequence (a C++20 coroutine) owned by one behaviour. Started with
/// Behaviour::StartSequence, its first step runs at once; after that it is resumed in the frame
/// phase its wait names (docs/engine.md). It keeps running while its behaviour is switched off or
/// its object deactivated, and ends when its owner's object is destroyed or its owner stops it.
/// An exception escaping it ends it with an engine error in the log. Waiting never allocates,
/// except WaitUntil, whose predicate is stored once when the wait begins.
class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        uint64_t id = 0;
        SequenceWait wait;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        /// `co_await Child()` starts the child under the same owner and waits for it to finish.
        struct ChildAwaiter;
        ChildAwaiter await_transform(Sequence&& child);
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& a) {
            return static_cast<Awaitable&&>(a);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Sequence::promise_type::ChildAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> self);
    void await_resume() const noexcept {}
};

inline Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(Sequence&& child) {
    return ChildAwaiter{std::move(child)};
}

/// Base of the waits: stores what to wait for in the promise; the scheduler resumes it.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes in the sequence phase of the next frame (also at time scale 0).
struct NextFrame : WaitBase {
    void await_suspend(Sequence::Handle h) const;
};
/// Resumes in the first sequence phase at which this many seconds of game time have passed.
/// Stands still at time scale 0.
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Sequence::Handle h) const;
};
/// The same in real time: goes on at time scale 0 (pause, advertisements, fades).
struct WaitRealSeconds : WaitBase {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Sequence::Handle h) const;
};
/// Resumes in the first sequence phase, from the next frame on, at which the predicate holds.
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(Sequence::Handle h);
};
/// Resumes after rendering, in the end-of-frame phase of the same frame.
struct EndOfFrame : WaitBase {
    void await_suspend(Sequence::Handle h) const;
};
/// Resumes right after the next fixed physics step (none run at time scale 0).
struct NextFixedStep : WaitBase {
    void await_suspend(Sequence::Handle h) const;
};
/// Resumes in the sequence phase after another sequence has ended (at once if it already has).
struct WaitForSequence : WaitBase {
    explicit WaitForSequence(SequenceHandle s) : other(s) {}
    SequenceHandle other;
    bool await_suspend(Sequence::Handle h) const;
};

}  // namespace lk
