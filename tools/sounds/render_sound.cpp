// Renders sound recipes to files, to listen to them while writing them:
//   lk_render_sound content/sounds/door_creak.yaml creak.wav [VARIANT]
#include <cstdio>
#include <cstdlib>

#include "engine/audio/clip.h"
#include "engine/audio/sound_recipe.h"

// Loads a recipe, synthesizes one variant of it and saves the clip, stopping at the first step
// that fails. The exit status tells which side failed: 2 for bad arguments, an unloadable recipe
// or a variant out of range, 1 for a failed save.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s RECIPE.yaml OUT.wav|.flac|.ogg [VARIANT]\n", argv[0]);
        return 2;
    }
    lk::SoundRecipe recipe;
    std::string error;
    if (!lk::LoadSoundRecipe(argv[1], recipe, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // atoi gives 0 for text without a leading number, the same as leaving the argument out.
    const int variant = argc == 4 ? std::atoi(argv[3]) : 0;
    // Checked only after loading, since the recipe sets the count: with 3 variants, 0 to 2 pass.
    if (variant < 0 || variant >= recipe.variants) {
        std::fprintf(stderr, "%s: variants are 0 to %d\n", argv[1], recipe.variants - 1);
        return 2;
    }
    const auto clip = lk::AudioClip::Create("render", lk::SynthesizeSound(recipe, variant), 1, recipe.rate);
    if (!lk::SaveAudioClip(*clip, argv[2], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
