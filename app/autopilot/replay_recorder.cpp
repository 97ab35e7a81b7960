/*
 * Turns the autopilot's decisions into script lines stamped with the current frame. Touches first
 * update the held-finger state, which `LetGo` later reads to release them; then `Write` checks the
 * line, queues its parsed entries and copies it to the file. `Deliver` empties that queue into the
 * caller's script, so `SetFrame` has to come before the decisions of a frame.
 */
#include "app/autopilot/replay_recorder.h"

#include <cstdio>

namespace lk::autopilot {

bool ReplayRecorder::Open(const std::string& path, std::string& error) {
    file_.open(path, std::ios::trunc);
    if (!file_) {
        error = path + ": the replay cannot be written";
        return false;
    }
    file_ << "# An autoplay game, played again exactly with --input (same --seed and mode).\n";
    return true;
}

void ReplayRecorder::Press(int finger, Vec2 p) {
    Hold(finger, true, p);
    Write(Format("{0} down {1} {2} {3}", frame_, finger, int(p.x), int(p.y)));
}

void ReplayRecorder::MoveFinger(int finger, Vec2 p) {
    Hold(finger, true, p);
    Write(Format("{0} move {1} {2} {3}", frame_, finger, int(p.x), int(p.y)));
}

void ReplayRecorder::Lift(int finger, Vec2 p) {
    Hold(finger, false, p);
    Write(Format("{0} up {1} {2} {3}", frame_, finger, int(p.x), int(p.y)));
}

void ReplayRecorder::Joystick(Vec2 deflection) {
    // Three decimals are what the line keeps; comparing the kept value avoids rewriting a
    // deflection that only differs below what the script can say.
    char text[64];
    // Deflections of 0.5001 and 0.5004 both become "0.500", so the second writes nothing.
    std::snprintf(text, sizeof text, "%.3f %.3f", double(deflection.x), double(deflection.y));
    float h = 0, v = 0;
    std::sscanf(text, "%f %f", &h, &v);
    if (Vec2(h, v) == joystick_)
        return;
    joystick_ = Vec2(h, v);
    Write(Format("{0} joystick ", frame_) + text);
}

void ReplayRecorder::Hold(int finger, bool down, Vec2 p) {
    // A finger outside 0 to 3 still gets its line written, but is not remembered, so `LetGo` won't
    // lift it.
    if (finger >= 0 && finger < kFingers) {
        pressed_[finger] = down;
        pressedAt_[finger] = p;
    }
}

void ReplayRecorder::LetGo() {
    for (int finger = 0; finger < kFingers; ++finger)
        if (pressed_[finger])
            Lift(finger, pressedAt_[finger]);
    Joystick(Vec2(0));
}

void ReplayRecorder::Note(const std::string& text) {
    if (file_)
        file_ << "# " << text << '\n';
}

void ReplayRecorder::Write(const std::string& line) {
    InputScript parsed;
    std::string error;
    // A refused line reaches neither the queue nor the file, which keeps the two in step.
    if (!InputScript::Parse(line, "autoplay", parsed, error)) {
        Log::Error("Autoplay wrote a line its own script reader refuses: " + error);
        return;
    }
    for (auto& entry : parsed.entries)
        decided_.entries.push_back(std::move(entry));
    if (file_)
        file_ << line << '\n';
}

void ReplayRecorder::Deliver(InputScript& script) {
    for (auto& entry : decided_.entries)
        script.entries.push_back(std::move(entry));
    // Moving the entries out leaves their emptied shells in the vector; without this they would be
    // delivered again.
    decided_.entries.clear();
}

}  // namespace lk::autopilot
