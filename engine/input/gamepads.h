#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/input.h"

union SDL_Event;

namespace lk {

/// The game controllers plugged in, through SDL's game-controller interface. Opens every
/// controller SDL reports (at start and when one is plugged in) and closes it when pulled out;
/// one of them, the first still plugged in, is the pad: its buttons arrive as keys by their
/// control names ("PadA", "PadStart"), its sticks and triggers as pad events (up positive),
/// merged per batch. Pulling the pad out releases all it held; another controller still plugged
/// in takes over. Owned by the event translator; frame thread only.
class Gamepads {
public:
    explicit Gamepads(Input& input) : input_(input) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Starts SDL's controller subsystem; false (with a warning) when it cannot.
    bool Start();
    /// Handles a controller event; false for events of other kinds.
    bool Translate(const SDL_Event& event);
    /// Queues the sticks and triggers that moved since the last batch.
    void Flush();

private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController
        int32_t instance = -1;
        std::string name;
    };
    void Open(int deviceIndex);
    void Close(int32_t instance);
    bool IsActive(int32_t instance) const { return !pads_.empty() && pads_.front().instance == instance; }
    void Axis(int axis, int16_t value);

    Input& input_;
    bool started_ = false;
    std::vector<Pad> pads_;  // the active pad first
    Vec2 sticks_[2]{};
    float triggers_[2]{};
    bool sticksMoved_[2]{}, triggersMoved_[2]{};
};

}  // namespace lk
