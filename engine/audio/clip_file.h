#pragma once
#include <memory>
#include <string>

#include "engine/audio/clip.h"

namespace lk {

/// Reads a sound file libsndfile knows (WAV, OGG, FLAC...) into a clip called `name`. Files with
/// more than two channels are mixed down to mono. Null with `error` ("path: reason") on failure.
std::shared_ptr<AudioClip> LoadAudioClipFile(const std::string& path, std::string name, std::string& error);

}  // namespace lk
