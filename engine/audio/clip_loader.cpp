/*
 * Teaches the AssetStore to turn a path into an AudioClip. The path is split at its last '#' into
 * a file and a variant number; a .yaml file is synthesized as a recipe, and other files go to
 * libsndfile. Registration happens during static initialization and can be repeated by calling
 * RegisterAudioClipLoader.
 */
#include "engine/audio/clip_loader.h"

#include <charconv>
#include <filesystem>

#include "engine/audio.h"
#include "engine/audio/clip_file.h"
#include "engine/audio/sound_recipe.h"

namespace lk {
namespace {

// The recipe must be loaded before the variant can be checked, since only the recipe knows its
// count: with 3 variants, #2 passes and #3 is refused. The clip is mono at the recipe's own rate.
std::shared_ptr<AudioClip> SynthesizeRecipeFile(const std::string& file, const std::string& name, int variant,
                                                std::string& error) {
    SoundRecipe recipe;
    if (!LoadSoundRecipe(file, recipe, error))
        return nullptr;
    if (variant >= recipe.variants) {
        error = file + ": the recipe has " + std::to_string(recipe.variants) + " variant(s), #0 to #" +
                std::to_string(recipe.variants - 1) + ", so there is no #" + std::to_string(variant);
        return nullptr;
    }
    auto clip = AudioClip::Create(name, SynthesizeSound(recipe, variant), 1, recipe.rate);
    clip->SetCaptionKey(recipe.caption);
    return clip;
}

std::shared_ptr<void> LoadClipAsset(AssetStore& store, const std::string& path, std::string& error) {
    // "sounds/step.yaml#2" names the third variant of a recipe.
    const size_t hash = path.rfind('#');
    // Without a '#', hash is npos and substr returns the whole path.
    const std::string file = store.FullPath(path.substr(0, hash));
    int variant = 0;
    if (hash != std::string::npos) {
        const char* first = path.data() + hash + 1;
        const char* last = path.data() + path.size();
        const auto [end, ec] = std::from_chars(first, last, variant);
        // The end check refuses "#2x", ec refuses a bare "#" or a number too big for int, and the
        // last test refuses "#-1".
        if (ec != std::errc() || end != last || variant < 0) {
            error = "'" + path + "': a variant is a whole number after '#'";
            return nullptr;
        }
    }
    // Clips are named like the file without its folder and extension, as the game prints them.
    std::string name = std::filesystem::path(path.substr(0, hash)).stem().string();
    // The suffix stays in the name, so "sounds/step.yaml#2" becomes "step#2" and variants can be
    // told apart.
    if (hash != std::string::npos)
        name += path.substr(hash);
    if (file.ends_with(".yaml"))
        return SynthesizeRecipeFile(file, name, variant, error);
    if (hash != std::string::npos) {
        error = "'" + path + "': only sound recipes (.yaml) have variants";
        return nullptr;
    }
    return LoadAudioClipFile(file, name, error);
}

[[maybe_unused]] const bool registeredAtStartup = (RegisterAudioClipLoader(), true);

}  // namespace

void RegisterAudioClipLoader() {
    AssetStore::RegisterLoader<AudioClip>(&LoadClipAsset);
}

}  // namespace lk
