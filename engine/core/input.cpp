#include "engine/core/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/format.h"

namespace lk {

Input::Input() {
    touches_.reserve(10);
    queued_.reserve(16);
    deferred_.reserve(16);
}

void Input::Queue(const InputEvent& event) {
    queued_.push_back(event);
}

void Input::Sample() {
    // Fingers that ended or were cancelled last frame are gone; the rest start as stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    for (Key& k : keys_)
        k.down = k.up = false;

    // Events held back from the previous frame come first; a finger that began this frame keeps
    // Began, and its lift waits for the next frame so the tap is seen.
    std::swap(queued_, deferred_);
    queued_.clear();
    for (const InputEvent& e : deferred_)
        Apply(e);
    deferred_.clear();
}

void Input::Apply(const InputEvent& e) {
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == e.finger; });
    switch (e.kind) {
        case InputEvent::Kind::Down:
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
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            if (touch->phase != TouchPhase::Began)
                touch->phase = TouchPhase::Moved;
            return;
        case InputEvent::Kind::Up:
        case InputEvent::Kind::Cancel: {
            if (touch == touches_.end())
                return;
            if (touch->phase == TouchPhase::Began) {
                queued_.push_back(e);
                return;
            }
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            touch->phase = e.kind == InputEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
            return;
        }
        case InputEvent::Kind::KeyDown: {
            Key& k = FindKey(e.key);
            if (!k.held)
                k.down = true;
            k.held = true;
            return;
        }
        case InputEvent::Kind::KeyUp: {
            Key& k = FindKey(e.key);
            if (k.held)
                k.up = true;
            k.held = false;
            return;
        }
        case InputEvent::Kind::Joystick:
            joystickOverride_ = e.position;
            return;
    }
}

Input::Key& Input::FindKey(std::string_view name) {
    for (Key& k : keys_)
        if (k.name == name)
            return k;
    keys_.push_back(Key{std::string(name)});
    return keys_.back();
}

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
    return ec == std::errc() && p == word.data() + word.size();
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
    } else {
        return "unknown event '" + verb + "' (expected down, move, up, tap, joystick or key)";
    }
    return "";
}

}  // namespace

bool InputScript::Parse(std::string_view text, std::string_view path, InputScript& out, std::string& error) {
    out.entries.clear();
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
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
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    // A folder opens as an empty file and a pipe hangs the start: only a regular file is read.
    std::error_code ec;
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
