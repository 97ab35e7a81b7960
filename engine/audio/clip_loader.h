#pragma once

namespace lk {

/// Registers the AssetStore loader of AudioClip: sound files by libsndfile, sound recipes
/// (*.yaml, "path#N" for variant N) by synthesis. Safe to call any number of times.
void RegisterAudioClipLoader();

}  // namespace lk
