#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core.h"

namespace lk::autopilot {

/// The autopilot's hands: every touch, joystick deflection and key it decides is written as one
/// line of an `--input` script, read back by the script's own parser and queued from that
/// reading, so the replay file plays exactly what the live run played. Owned by the autopilot for
/// one run; a few formatted lines a frame at most.
class ReplayRecorder {
public:
    /// Opens the replay for writing; false with a message when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    /// The frame whose events are being decided: the next one the world will play.
    void SetFrame(int64_t frame) { frame_ = frame; }
    int64_t Frame() const { return frame_; }

    void Press(int finger, Vec2 windowPoint);
    void MoveFinger(int finger, Vec2 windowPoint);
    void Lift(int finger, Vec2 windowPoint);
    /// Sets the joystick; a deflection equal to the last one writes nothing.
    void Joystick(Vec2 deflection);
    /// Lifts every finger still pressed and lets the joystick go: an errand broken off leaves
    /// nothing held.
    void LetGo();
    /// A comment in the replay, so a reader sees which step each stretch of input belongs to.
    void Note(const std::string& text);

    /// Moves the events decided for the current frame into `script`, in the order decided.
    void Deliver(InputScript& script);

private:
    void Write(const std::string& line);
    void Hold(int finger, bool down, Vec2 windowPoint);

    std::ofstream file_;
    int64_t frame_ = 1;
    Vec2 joystick_{0};
    static constexpr int kFingers = 4;
    bool pressed_[kFingers] = {};
    Vec2 pressedAt_[kFingers] = {};
    InputScript decided_;
};

}  // namespace lk::autopilot
