// Clip files: tracks of keys by child path, root motion keys and events (docs/animation.md).
#include <filesystem>

#include "engine/animation.h"
#include "engine/core/content_reader.h"

namespace lk {
namespace {

bool ReadValue(ContentReader& r, const YAML::Node& n, Vec3& out) {
    return r.Vector(n, out);
}
bool ReadValue(ContentReader& r, const YAML::Node& n, Quat& out) {
    return r.Rotation(n, out);
}
bool ReadValue(ContentReader& r, const YAML::Node& n, bool& out) {
    // A scalar that is no bool makes as<bool>() throw. The empty catch lets it fall through to the
    // same message as a list or a map.
    try {
        if (n.IsScalar()) {
            out = n.as<bool>();
            return true;
        }
    } catch (const YAML::Exception&) {
    }
    return r.Fail(n, "expected true or false");
}

// A list of {time, value} maps under `key`.
template <class Key>
bool ReadKeys(ContentReader& r, const YAML::Node& parent, const char* key, std::vector<Key>& out) {
    // A missing list is fine and leaves `out` empty, so a track may animate only some of its
    // channels. Keys are appended in file order and not sorted; Validate checks their order once
    // the whole clip is read.
    const YAML::Node keys = parent[key];
    if (!keys)
        return true;
    if (!keys.IsSequence())
        return r.Fail(keys, std::string("'") + key + "' takes a list of {time, value} keys");
    for (const YAML::Node& k : keys) {
        Key parsed;
        if (!r.Map(k, "a key", {"time", "value"}) || !r.Read(k, "time", parsed.time))
            return false;
        if (!k["value"])
            return r.Fail(k, "a key needs a 'value'");
        if (!ReadValue(r, k["value"], parsed.value))
            return false;
        out.push_back(parsed);
    }
    return true;
}

bool ReadTrack(ContentReader& r, const YAML::Node& n, TransformTrack& track) {
    // Stored before anything can fail, because Validate later names this line when the track's
    // keys are out of order or out of range.
    track.line = ContentReader::LineOf(n);
    if (!r.Map(n, "a track", {"path", "position", "rotation", "scale", "active"}) ||
        !r.Read(n, "path", track.path))
        return false;
    // "." and an empty path mean the same object, so both are stored as the empty path.
    // Controllers match tracks by path text, and two spellings would become two bindings.
    if (track.path == ".")
        track.path.clear();
    return ReadKeys(r, n, "position", track.position) && ReadKeys(r, n, "rotation", track.rotation) &&
           ReadKeys(r, n, "scale", track.scale) && ReadKeys(r, n, "active", track.active);
}

bool ReadEvent(ContentReader& r, const YAML::Node& n, ClipEvent& event) {
    event.line = ContentReader::LineOf(n);
    if (!r.Map(n, "an event", {"time", "method", "argument"}) || !r.Read(n, "time", event.time) ||
        !r.Require(n, "method", event.method))
        return false;
    // The argument is optional; without one the event keeps its default argument.
    const YAML::Node argument = n["argument"];
    if (!argument)
        return true;
    if (!argument.IsScalar())
        return r.Fail(argument, "an event's argument is one value");
    event.argument = ContentReader::Argument(argument);
    return true;
}

// The last moment anything in the clip happens: its length unless the file gives one.
float LastTime(const AnimationClip& clip) {
    // Starts at 0, so a clip with no keys or events gets length 0. Root motion and events count as
    // well: keys up to 0.5 s and an event at 0.8 s give 0.8.
    float last = 0;
    auto see = [&](const auto& keys) {
        for (const auto& key : keys)
            last = std::max(last, key.time);
    };
    for (const TransformTrack& t : clip.tracks) {
        see(t.position), see(t.rotation), see(t.scale), see(t.active);
    }
    see(clip.rootPosition), see(clip.rootRotation), see(clip.events);
    return last;
}

bool ReadClip(ContentReader& r, const YAML::Node& root, AnimationClip& clip) {
    if (!r.Map(root, "a clip file", {"name", "length", "tracks", "rootMotion", "events"}) ||
        !r.Read(root, "name", clip.name) || !r.List(root["tracks"], "'tracks'") ||
        !r.List(root["events"], "'events'"))
        return false;
    for (const YAML::Node& n : root["tracks"]) {
        // The entry is added first and filled in place. A failed read leaves a partly filled track
        // behind, so the clip must not be used after false.
        if (!ReadTrack(r, n, clip.tracks.emplace_back()))
            return false;
    }
    if (const YAML::Node motion = root["rootMotion"]) {
        if (!r.Map(motion, "'rootMotion'", {"position", "rotation"}) ||
            !ReadKeys(r, motion, "position", clip.rootPosition) ||
            !ReadKeys(r, motion, "rotation", clip.rootRotation))
            return false;
    }
    for (const YAML::Node& n : root["events"]) {
        if (!ReadEvent(r, n, clip.events.emplace_back()))
            return false;
    }
    // The computed length is set first so that a `length` in the file can replace it. This has to
    // come after tracks, root motion and events are read. A longer value holds the end of the
    // clip; a shorter one fails in Validate if a key or event lies beyond it.
    clip.length = LastTime(clip);
    if (!r.Read(root, "length", clip.length))
        return false;
    int line = 0;
    std::string problem;
    return clip.Validate(line, problem) || r.FailAt(line ? line : ContentReader::LineOf(root), problem);
}

}  // namespace

std::shared_ptr<AnimationClip> LoadAnimationClip(AssetStore& store, const std::string& path,
                                                 std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    // Set before reading so that a `name` in the file wins. The stem drops only the last
    // extension: "walk.clip.yaml" gives "walk.clip".
    clip->name = std::filesystem::path(path).stem().string();
    return LoadContentFile(store, path, error, clip, ReadClip);
}

}  // namespace lk
