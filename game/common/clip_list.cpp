/*
 * Loads each path in turn and keeps only the successes, so after a failure later clips have lower
 * indices than their paths.
 */
#include "game/common/clip_list.h"

namespace lk {

ClipList LoadClipList(World& world, const std::vector<std::string>& paths, std::string_view owner) {
    ClipList clips;
    for (const std::string& path : paths) {
        std::string error;
        if (auto clip = world.Assets().Load<AudioClip>(path, error))
            clips.push_back(std::move(clip));
        else
            Log::Error(Format("{0}: {1}", owner, error));
    }
    return clips;
}

}  // namespace lk
