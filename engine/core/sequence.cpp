/*
 * Runs coroutines as timed sequences. A co_await on one of the waits here writes its kind, any
 * clock value, and the current frame and step counts into the coroutine's promise; the scheduler's
 * phase calls later compare these with Time and resume what is due. Entries in entries_ own the
 * coroutine frames: finishing or stopping sets a flag, and Collect() destroys the frame
 * afterwards. A running sequence can start others, so the list may grow during a walk.
 */
#include "engine/core/sequence.h"

#include <algorithm>
#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/sequence_scheduler.h"

namespace lk {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner, so it must go before the handle is
        // overwritten.
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    // The handle is empty after a move or Release(), so a frame handed to the scheduler is not
    // destroyed here.
    if (handle_)
        handle_.destroy();
}

namespace {
SequenceWait& WaitOf(Sequence::Handle h) {
    return h.promise().wait;
}
const Time& TimeOf(Sequence::Handle h) {
    return h.promise().scheduler->GetTime();
}
// Needs the promise's scheduler, which Start() sets before the first step. Both counters are
// stored for each kind; IsDue() picks the one it needs.
void SetWait(Sequence::Handle h, SequenceWait::Kind kind) {
    SequenceWait& w = WaitOf(h);
    w.kind = kind;
    w.afterFrame = TimeOf(h).frameCount;
    w.afterFixedStep = TimeOf(h).fixedStepCount;
}
}  // namespace

void NextFrame::await_suspend(Sequence::Handle h) const {
    SetWait(h, SequenceWait::Kind::NextFrame);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    SetWait(h, SequenceWait::Kind::GameSeconds);
    // An absolute deadline: 1.5 seconds begun at time 10 give 11.5. Zero seconds still wait for
    // the next frame, because IsDue() checks the frame count first.
    WaitOf(h).until = TimeOf(h).time + seconds;
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    SetWait(h, SequenceWait::Kind::RealSeconds);
    WaitOf(h).until = TimeOf(h).unscaledTime + seconds;
}

void WaitUntil::await_suspend(Sequence::Handle h) {
    SetWait(h, SequenceWait::Kind::Until);
    WaitOf(h).predicate = std::move(predicate);
}

void EndOfFrame::await_suspend(Sequence::Handle h) const {
    SetWait(h, SequenceWait::Kind::EndOfFrame);
}
void NextFixedStep::await_suspend(Sequence::Handle h) const {
    SetWait(h, SequenceWait::Kind::FixedStep);
}

bool WaitForSequence::await_suspend(Sequence::Handle h) const {
    // Returning false continues the coroutine at once, without a trip through the scheduler.
    if (!h.promise().scheduler->IsRunning(other))
        return false;
    SetWait(h, SequenceWait::Kind::Sequence);
    WaitOf(h).sequence = other.id;
    return true;
}

// ---------------------------------------------------------------------------------------------

SequenceScheduler::SequenceScheduler(const Time& time) : time_(time) {
    entries_.reserve(256);
}

SequenceScheduler::~SequenceScheduler() {
    // Finished entries not yet collected still hold their frames, so the flag is not consulted.
    for (Entry& e : entries_)
        e.coroutine.destroy();
}

SequenceHandle SequenceScheduler::Start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h)
        return {};
    h.promise().scheduler = this;
    // Ids start at 1, which leaves 0 for the empty handle that Start() returns for an empty
    // Sequence.
    h.promise().id = ++lastId_;
    entries_.push_back(Entry{lastId_, h, owner.GetHandle()});
    // Copied before Resume(), because the first step may start more sequences: if this one is 5
    // and starts another, lastId_ is 6 afterwards.
    const uint64_t id = lastId_;
    Resume(entries_.size() - 1);  // the first step runs at once
    return SequenceHandle{id};
}

SequenceScheduler::Entry* SequenceScheduler::Find(uint64_t id) {
    for (Entry& e : entries_)
        if (e.id == id)
            return &e;
    return nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::Find(uint64_t id) const {
    for (const Entry& e : entries_)
        if (e.id == id)
            return &e;
    return nullptr;
}

Handle SequenceScheduler::OwnerOf(uint64_t id) const {
    const Entry* e = Find(id);
    return e ? e->owner : Handle{};
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    // Only marks the entry: a sequence may stop itself, and its frame must not be destroyed while
    // it is executing.
    if (Entry* e = Find(handle.id))
        e->finished = true;
}

void SequenceScheduler::StopAllOf(Handle owner) {
    for (Entry& e : entries_)
        if (e.owner == owner)
            e.finished = true;
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    const Entry* e = Find(handle.id);
    // An ended sequence reads the same before Collect() (flag set) and after it (id not found).
    return e && !e->finished;
}

size_t SequenceScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

bool SequenceScheduler::IsDue(const Entry& e, SequenceWait::Kind phase) const {
    const SequenceWait& w = e.coroutine.promise().wait;
    using K = SequenceWait::Kind;
    switch (phase) {
        case K::FixedStep:
            // A wait begun when the count is 7 is due once it reaches 8.
            return w.kind == K::FixedStep && time_.fixedStepCount > w.afterFixedStep;
        case K::EndOfFrame:
            // No frame check, so a wait begun earlier in the frame ends in that frame. One begun
            // during this phase waits for the next, since ResumeWhere() visits an index once.
            return w.kind == K::EndOfFrame;
        default:
            break;
    }
    // The sequence phase: waits begun this frame are first checked next frame.
    if (time_.frameCount <= w.afterFrame)
        return false;
    switch (w.kind) {
        case K::NextFrame:
            return true;
        case K::GameSeconds:
            return time_.time >= w.until;
        case K::RealSeconds:
            return time_.unscaledTime >= w.until;
        case K::Until:
            // An empty std::function throws when called, so it is tested first.
            return w.predicate && w.predicate();
        case K::Sequence:
            return !IsRunning(SequenceHandle{w.sequence});
        default:
            return false;
    }
}

void SequenceScheduler::Resume(size_t index) {
    // entries_ may grow while the coroutine runs (it can start others) and move in memory, but
    // nothing is removed before Collect(), so the index stays right.
    Sequence::Handle h = entries_[index].coroutine;
    entries_[index].running = true;
    // Drops the old wait and its predicate before the coroutine fills in a new one.
    h.promise().wait = {};
    h.resume();
    Entry* e = &entries_[index];
    e->running = false;
    // A coroutine that threw is also done(), so the error is tested first or it would go unlogged.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::EngineError(std::string("A timed sequence threw: ") + ex.what());
        } catch (...) {
            Log::EngineError("A timed sequence threw an unknown exception");
        }
        e->finished = true;
    } else if (h.done()) {
        e->finished = true;
    }
}

template <class Pred>
void SequenceScheduler::ResumeWhere(Pred due) {
    // Sequences started while this runs join the list behind `count` and wait for the next phase.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        // Resuming a coroutine that is already executing is undefined behaviour, hence the running
        // test.
        if (e.finished || e.running || !due(e))
            continue;
        Resume(i);
    }
}

void SequenceScheduler::ResumeFixedStep() {
    ResumeWhere([&](const Entry& e) { return IsDue(e, SequenceWait::Kind::FixedStep); });
}

void SequenceScheduler::ResumeFrame() {
    // Kind::None matches no case in IsDue()'s first switch, which selects the sequence phase.
    ResumeWhere([&](const Entry& e) { return IsDue(e, SequenceWait::Kind::None); });
}

void SequenceScheduler::ResumeEndOfFrame() {
    ResumeWhere([&](const Entry& e) { return IsDue(e, SequenceWait::Kind::EndOfFrame); });
}

void SequenceScheduler::Collect() {
    std::erase_if(entries_, [](Entry& e) {
        // Only a suspended coroutine may be destroyed, so a running entry stays for a later call.
        if (!e.finished || e.running)
            return false;
        e.coroutine.destroy();
        return true;
    });
}

bool Sequence::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> self) {
    SequenceScheduler& scheduler = *self.promise().scheduler;
    // The child belongs to the same owner as the parent.
    auto* owner = static_cast<Behaviour*>(HandleTable::Resolve(scheduler.OwnerOf(self.promise().id)));
    // With no owner left the child is never started, and the parent continues at once.
    if (!owner)
        return false;
    const SequenceHandle child = scheduler.Start(*owner, std::move(this->child));
    if (!scheduler.IsRunning(child))
        return false;  // finished within its first step
    // Set after Start(), when the child's id is known. A child taking its last step in a sequence
    // phase lets the parent go on a frame later: it stands behind the parent in entries_, so the
    // parent was checked first.
    SetWait(self, SequenceWait::Kind::Sequence);
    WaitOf(self).sequence = child.id;
    return true;
}

}  // namespace lk
