#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace lk {

class Behaviour;

/// Runs the timed sequences of one world. Each frame phase that resumes sequences (fixed step,
/// sequence phase, end of frame) walks the list once; a sequence resumed in a phase is not resumed
/// again in that phase. Storage is reserved up front and reused, so waiting does not allocate.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time);
    ~SequenceScheduler();

    SequenceHandle Start(Behaviour& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOf(Handle owner);
    bool IsRunning(SequenceHandle handle) const;
    size_t RunningCount() const;
    Handle OwnerOf(uint64_t id) const;

    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();
    /// Frees the frames of sequences that ended or were stopped (phase m).
    void Collect();

    const Time& GetTime() const { return time_; }

private:
    struct Entry {
        uint64_t id;
        Sequence::Handle coroutine;
        Handle owner;
        bool finished = false;
        bool running = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool IsDue(const Entry& e, SequenceWait::Kind phase) const;
    void Resume(size_t index);
    template <class Pred>
    void ResumeWhere(Pred due);

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace lk
