#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "game/common/clip_list.h"

namespace lk {

/// The house settling at night: every `minInterval` to `maxInterval` seconds of game time (drawn
/// anew each time with a generator of its own, seeded by `seed`, so the house's creaks never shift
/// the game's own draws) one of `creakSounds` plays from one of
/// `creakPoints`, both drawn at random. The sound comes from `audioSource`, which is moved to the
/// point first, so it fades with distance as that source is set up to (give it a linear roll-off
/// and a spatial blend of 1). A paused game (time scale 0) holds the creaks back. Without points,
/// sounds or a source it warns once at Start and stays silent. Changes no game state.
/// Update: one subtraction a frame, and a move and a one-shot when a creak is due; no allocation.
class RandomCreaks : public Behaviour {
    LK_BEHAVIOUR(RandomCreaks)
public:
    std::vector<std::string> creakSounds;  // recipe takes, as "sounds/x.yaml#N"
    std::vector<Ref<SceneObject>> creakPoints;
    Ref<AudioSource> audioSource;
    float minInterval = 8;
    float maxInterval = 25;
    float volume = 1;
    int seed = 1;
    float timeToNextCreak = 0;
    int creaksPlayed = 0;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Creak();
    void DrawNextInterval();

    ClipList clips_;
    Random random_{1};
    bool ready_ = false;
};

}  // namespace lk
