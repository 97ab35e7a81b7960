#pragma once
// A small headless world with the mixer, stepped in 60 Hz frames like the game on a phone.
#include <vector>

#include "engine/audio.h"

namespace lk::test {

class AudioWorld {
public:
    static constexpr float kFrame = 1.0f / 60;

    World world;
    Audio& audio = world.GetService<Audio>();

    AudioWorld() { world.CreateObject("Ears").AddComponent<AudioListener>(); }

    /// Steps whole frames covering `seconds`, and returns what was rendered meanwhile (stereo).
    std::vector<float> Run(float seconds) {
        audio.Capture()->Clear();
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i)
            world.Step(kFrame);
        std::vector<float> out;
        audio.Capture()->Read(out);
        return out;
    }

    AudioSource& AddSource(const char* name, Vec3 position = Vec3(0)) {
        SceneObject& object = world.CreateObject(name);
        object.SetPosition(position);
        return object.AddComponent<AudioSource>();
    }
};

}  // namespace lk::test
