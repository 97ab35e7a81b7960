/*
 * Collects raw touch, key and gamepad events and turns them once a frame into the touches, keys
 * and actions the game reads. Queue only stores; Sample clears the last frame's edges, plays the
 * stored events through Apply, then has ApplyActions derive the actions, which feed their own
 * fingers back through Apply. Events that must wait go into queued_ for the next Sample. The
 * parsing half turns script text into the same InputEvent type, ordered by frame.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace lk {

namespace {

Vec2 ClampLength(Vec2 v) {
    const float length = glm::length(v);
    // Lengths up to 1 pass unchanged, so a half deflection stays half and zero is never divided.
    return length > 1 ? v / length : v;
}

}  // namespace

Input::Input() {
    touches_.reserve(10);
    queued_.reserve(16);
    deferred_.reserve(16);
}

void Input::Queue(const InputEvent& event) {
    queued_.push_back(event);
}

// The order matters: old edges are cleared before events set new ones, and the actions come last
// because they read the keys' flags.
void Input::Sample() {
    // Fingers that ended or were cancelled last frame are gone; the rest start as stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    // Only the edges are reset; held lasts until a KeyUp or ReleasePad clears it.
    for (Key& k : keys_)
        k.down = k.up = false;

    // Events held back from the previous frame come first; a finger that began this frame keeps
    // Began, and its lift waits for the next frame so the tap is seen.
    std::swap(queued_, deferred_);
    queued_.clear();
    // Apply may push into queued_ during this loop, which is why the events being walked sit in
    // the other vector: growing the walked one could invalidate the loop. Swapping also keeps the
    // capacity of both.
    for (const InputEvent& e : deferred_)
        Apply(e);
    deferred_.clear();
    ApplyActions();
}

void Input::ApplyActions() {
    for (int i = 0; i < kActionCount; ++i) {
        ActionState& state = actions_[size_t(i)];
        bool held = false, wentDown = false;
        for (const std::string& control : bindings_.Controls(Action(i))) {
            const Key* k = FindKeyConst(control);
            held = held || (k && k->held);
            wentDown = wentDown || (k && k->down);
        }
        // A key pressed and let go within one frame still presses its action once.
        const bool flicked = wentDown && !held && !state.held;
        // Edges come from the change in the action's held state, not from single keys: while one
        // bound control is held, pressing a second gives no new down. A flick sets down and up
        // together and leaves held false.
        state.down = (held && !state.held) || flicked;
        state.up = (!held && state.held) || flicked;
        state.held = held;
    }
    // Stick reads the direction actions through GetAction, so this has to follow the loop that
    // refreshes them.
    const Vec2 walk =
        Stick(Action::Walk, Action::WalkForward, Action::WalkBack, Action::WalkLeft, Action::WalkRight);
    // A script's deflection stands as it was set while nothing else walks.
    joystickOverride_ = walk == Vec2(0) ? scriptedJoystick_ : ClampLength(scriptedJoystick_ + walk);
    lookRate_ = Stick(Action::Look, Action::LookUp, Action::LookDown, Action::LookLeft, Action::LookRight) *
                bindings_.lookSpeed;
    if (!screen_)
        return;
    // On a 1280 by 720 screen the run finger lands at (1152, 108) and, with no tap point set, the
    // tap finger at (640, 360).
    const Vec2 size{float(screen_->width), float(screen_->height)};
    HoldFinger(Action::Sprint, kRunFinger, size * Vec2(kRunAreaX, kRunAreaY));
    HoldFinger(Action::Tap, kTapFinger, hasTapPoint_ ? tapPoint_ : size * 0.5f);
}

// The bound sticks plus the four direction keys; a diagonal of keys stays on the unit circle.
Vec2 Input::Stick(Action stick, Action up, Action down, Action left, Action right) const {
    // Opposite keys cancel to 0, and so do not count as a diagonal below.
    Vec2 keys{float(GetAction(right)) - float(GetAction(left)),
              float(GetAction(up)) - float(GetAction(down))};
    if (keys.x != 0 && keys.y != 0)
        keys *= 0.70710678f;
    Vec2 sum = keys;
    // Any bound control other than "PadRightStick" reads the left stick. Keys and sticks add up
    // before the clamp: a right key plus half a stick to the right is 1.5, cut to 1.
    for (const std::string& control : bindings_.Controls(stick))
        sum += PadStick(control == "PadRightStick" ? 1 : 0);
    return ClampLength(sum);
}

void Input::HoldFinger(Action action, int finger, Vec2 point) {
    // Only the edges send events. No Move follows while the action is held, so a tap point changed
    // meanwhile reaches the finger with its Up.
    const ActionState& state = actions_[size_t(action)];
    // A flick does both: the lift of a finger that began this frame waits for the next.
    if (state.down)
        Apply({InputEvent::Kind::Down, finger, point, {}});
    if (state.up)
        Apply({InputEvent::Kind::Up, finger, point, {}});
}

Vec2 Input::PadStick(int stick) const {
    const Vec2 raw = padSticks_[size_t(stick)];
    const float length = glm::length(raw);
    const float deadZone = bindings_.stickDeadZone;
    // With a dead zone of zero or more, this return also keeps a zero length out of the division
    // below.
    if (length <= deadZone)
        return Vec2(0);
    // The throw beyond the dead zone is stretched back to 0..1: a full throw still walks fully.
    const float stretched = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    // Only the length changes, not the direction. With a dead zone of 0.2, a raw length of 0.6
    // becomes (0.6 - 0.2) / 0.8 = 0.5.
    return raw * (stretched / length);
}

// Turns an analogue pull into key events under a control name, so bindings can treat a trigger as
// a button. Pulls of 0.45, 0.5, 0.45 and 0.39 in turn give nothing, a press, nothing and a
// release.
void Input::ApplyTrigger(int trigger, float pull) {
    padTriggers_[size_t(trigger)] = pull;
    const std::string_view name = trigger == 0 ? "PadLeftTrigger" : "PadRightTrigger";
    // Two thresholds, so a trigger resting near one of them does not chatter.
    const bool held = GetKey(name);
    if (!held && pull >= kTriggerPress)
        Apply({InputEvent::Kind::KeyDown, 0, Vec2(0), std::string(name)});
    else if (held && pull < kTriggerRelease)
        Apply({InputEvent::Kind::KeyUp, 0, Vec2(0), std::string(name)});
}

// A controller pulled out never sends its releases: everything it held lets go.
void Input::ReleasePad() {
    // Gamepad keys are recognised by the "Pad" prefix of their names. Setting up lets GetKeyUp
    // report the release; a bound action ends in ApplyActions once no other control holds it.
    for (Key& k : keys_)
        if (k.held && k.name.starts_with("Pad")) {
            k.held = false;
            k.up = true;
        }
    // Centred sticks stop any walking or looking they were driving.
    padSticks_ = {};
    padTriggers_ = {};
    padConnected_ = false;
}

void Input::Apply(const InputEvent& e) {
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == e.finger; });
    switch (e.kind) {
        case InputEvent::Kind::Down:
            // A finger id has at most one entry in touches_, so a Down for a finger still on the
            // screen is dropped. After a lift it is queued instead: the next Sample erases the
            // ended touch first, and the Down then starts a fresh one.
            if (touch != touches_.end()) {
                if (touch->phase == TouchPhase::Ended)
                    queued_.push_back(e);  // re-press after a lift
                return;
            }
            touches_.push_back(Touch{e.finger, e.position, Vec2(0), TouchPhase::Began});
            return;
        case InputEvent::Kind::Move:
            if (touch == touches_.end() || touch->phase == TouchPhase::Ended)
                return;
            // Deltas add up over a frame: moves from x 10 to 13 to 20 give 3 + 7 = 10.
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            // A finger that goes down and moves in one frame still reports Began, with its
            // position and delta already updated.
            if (touch->phase != TouchPhase::Began)
                touch->phase = TouchPhase::Moved;
            return;
        case InputEvent::Kind::Up:
        case InputEvent::Kind::Cancel: {
            if (touch == touches_.end())
                return;
            // Held back so that Began is seen for one frame. The next Sample makes the touch
            // stationary, then this event ends it.
            if (touch->phase == TouchPhase::Began) {
                queued_.push_back(e);
                return;
            }
            // The lift may carry a new position, so the last stretch of a swipe still counts in
            // the delta.
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            touch->phase = e.kind == InputEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
            return;
        }
        case InputEvent::Kind::KeyDown: {
            Key& k = FindKey(e.key);
            // A repeated KeyDown for a key already held gives no second down edge.
            if (!k.held)
                k.down = true;
            k.held = true;
            return;
        }
        case InputEvent::Kind::KeyUp: {
            Key& k = FindKey(e.key);
            // A release without a press sets no up edge. A press and release in one frame leave
            // down and up both set and held false, the state ApplyActions looks for as a flick.
            if (k.held)
                k.up = true;
            k.held = false;
            return;
        }
        case InputEvent::Kind::Joystick:
            // Stays in force over later frames until another joystick event or SetJoystickOverride
            // replaces it.
            scriptedJoystick_ = e.position;
            return;
        case InputEvent::Kind::PadStick:
            // The index is clamped to the two array slots, and a corner deflection such as (1, 1)
            // is cut to length 1.
            padSticks_[size_t(std::clamp(e.finger, 0, 1))] = ClampLength(e.position);
            return;
        case InputEvent::Kind::PadTrigger:
            ApplyTrigger(std::clamp(e.finger, 0, 1), std::clamp(e.position.x, 0.0f, 1.0f));
            return;
        case InputEvent::Kind::PadConnect:
            padConnected_ = true;
            return;
        case InputEvent::Kind::PadDisconnect:
            ReleasePad();
            return;
    }
}

// Adds the key on first use, and entries are not removed, so keys_ stops growing once each name
// has been seen. The reference points into the vector and holds only until another new name is
// added.
Input::Key& Input::FindKey(std::string_view name) {
    for (Key& k : keys_)
        if (k.name == name)
            return k;
    keys_.push_back(Key{std::string(name)});
    return keys_.back();
}

// Unlike FindKey this adds nothing, so asking about a name no event has used does not grow the
// list; null then reads as not pressed.
const Input::Key* Input::FindKeyConst(std::string_view name) const {
    for (const Key& k : keys_)
        if (k.name == name)
            return &k;
    return nullptr;
}

bool Input::GetKey(std::string_view key) const {
    const Key* k = FindKeyConst(key);
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view key) const {
    const Key* k = FindKeyConst(key);
    return k && k->down;
}
bool Input::AnyKeyDown() const {
    for (const Key& k : keys_)
        if (k.down)
            return true;
    return false;
}
bool Input::GetKeyUp(std::string_view key) const {
    const Key* k = FindKeyConst(key);
    return k && k->up;
}

namespace {

// Splits on any whitespace, so the '\r' of a Windows line ending disappears as well.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A finite number only: "nan" or "inf" as a touch point would spread through the look and the
// joystick into the player's position.
template <class T>
bool Number(const std::string& word, T& out) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(out))
            return false;
    }
    // The whole word must be consumed: "12a" fails although 12 can be read from it. from_chars
    // takes no leading plus either, so "+5" fails.
    return ec == std::errc() && p == word.data() + word.size();
}

// "left" is 0, "right" 1, anything else -1.
int Side(const std::string& word) {
    return word == "left" ? 0 : word == "right" ? 1 : -1;
}

// The gamepad's lines: "pad button down|up NAME", "pad stick left|right H V",
// "pad trigger left|right PULL", "pad connect", "pad disconnect".
std::string ParsePadLine(const std::vector<std::string>& w, int64_t frame, InputScript& out) {
    auto add = [&](InputEvent e) { out.entries.push_back({frame, std::move(e)}); };
    const std::string what = w.size() > 2 ? w[2] : "";
    if (what == "button") {
        // Word counts include the frame and the verb: "12 pad button down A" has five.
        if (w.size() != 5 || (w[3] != "down" && w[3] != "up"))
            return "'pad button' takes down|up NAME";
        const std::string control = "Pad" + w[4];
        // An empty answer from CheckControl means the name is accepted; any other text rejects the
        // line.
        if (!ActionMap::CheckControl(Action::Tap, control).empty())
            return "unknown gamepad button '" + w[4] + "' (A, B, X, Y, Back, Start, LeftShoulder, ...)";
        add({w[3] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vec2(0), control});
    } else if (what == "stick") {
        float h, v;
        if (w.size() != 6 || Side(w[3]) < 0 || !Number(w[4], h) || !Number(w[5], v))
            return "'pad stick' takes left|right H V";
        // Each axis is checked alone, so (1, 1) passes here and is shortened later by Apply.
        if (h < -1 || h > 1 || v < -1 || v > 1)
            return "stick values must lie in -1..1";
        add({InputEvent::Kind::PadStick, Side(w[3]), {h, v}, {}});
    } else if (what == "trigger") {
        float pull;
        if (w.size() != 5 || Side(w[3]) < 0 || !Number(w[4], pull))
            return "'pad trigger' takes left|right PULL";
        if (pull < 0 || pull > 1)
            return "a trigger's pull lies in 0..1";
        add({InputEvent::Kind::PadTrigger, Side(w[3]), {pull, 0}, {}});
    } else if ((what == "connect" || what == "disconnect") && w.size() == 3) {
        add({what == "connect" ? InputEvent::Kind::PadConnect : InputEvent::Kind::PadDisconnect,
             0,
             Vec2(0),
             {}});
    } else {
        return "'pad' takes button, stick, trigger, connect or disconnect";
    }
    return "";
}

// Parses one non-empty line into entries; returns an error message or "".
std::string ParseLine(const std::vector<std::string>& w, InputScript& out) {
    int64_t frame;
    // The last frame is kept free for a tap's release on the frame after it.
    if (!Number(w[0], frame) || frame < 0 || frame == std::numeric_limits<int64_t>::max())
        return "expected a frame number, got '" + w[0] + "'";
    if (w.size() < 2)
        return "expected an event after the frame number";
    const std::string& verb = w[1];
    auto add = [&](int64_t f, InputEvent e) { out.entries.push_back({f, std::move(e)}); };
    if (verb == "down" || verb == "move" || verb == "up") {
        int finger;
        float x, y;
        if (w.size() != 5 || !Number(w[2], finger) || !Number(w[3], x) || !Number(w[4], y))
            return "'" + verb + "' takes FINGER X Y";
        const auto kind = verb == "down"   ? InputEvent::Kind::Down
                          : verb == "move" ? InputEvent::Kind::Move
                                           : InputEvent::Kind::Up;
        add(frame, {kind, finger, {x, y}, {}});
    } else if (verb == "tap") {
        float x, y;
        if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y))
            return "'tap' takes X Y";
        // "10 tap X Y" becomes a Down on frame 10 and an Up on frame 11, both for finger 0. The
        // second entry can run ahead of the lines that follow, which Parse puts right by sorting.
        add(frame, {InputEvent::Kind::Down, 0, {x, y}, {}});
        add(frame + 1, {InputEvent::Kind::Up, 0, {x, y}, {}});
    } else if (verb == "joystick") {
        float h, v;
        if (w.size() != 4 || !Number(w[2], h) || !Number(w[3], v))
            return "'joystick' takes H V";
        if (h < -1 || h > 1 || v < -1 || v > 1)
            return "joystick values must lie in -1..1";
        add(frame, {InputEvent::Kind::Joystick, 0, {h, v}, {}});
    } else if (verb == "key") {
        if (w.size() != 4 || (w[2] != "down" && w[2] != "up"))
            return "'key' takes down|up NAME";
        add(frame, {w[2] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, w[3]});
    } else if (verb == "pad") {
        return ParsePadLine(w, frame, out);
    } else {
        return "unknown event '" + verb + "' (expected down, move, up, tap, joystick, key or pad)";
    }
    return "";
}

}  // namespace

// On failure, out keeps the entries of the lines before the bad one, so the result must be checked
// before using them.
bool InputScript::Parse(std::string_view text, std::string_view path, InputScript& out, std::string& error) {
    out.entries.clear();
    int lineNumber = 0;
    size_t start = 0;
    // The test includes text.size() so that empty text or a final newline yields one last empty
    // line; start then passes the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so messages give the line's true
        // place in the file.
        ++lineNumber;
        start = end + 1;
        if (auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty())
            continue;
        if (std::string message = ParseLine(words, out); !message.empty()) {
            error = Format("{0}:{1}: {2}", path, lineNumber, message);
            return false;
        }
    }
    // The sort must be stable: a down and an up of the same frame have to stay in script order.
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    // A folder opens as an empty file and a pipe hangs the start: only a regular file is read.
    std::error_code ec;
    // A missing path passes this test and is reported by the failed open below. The error_code
    // overloads keep the checks from throwing.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = path + ":0: not a regular file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = path + ":0: cannot open the input script";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, out, error);
}

}  // namespace lk
