#pragma once
#include <string>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

class EnemyPatrol;

/// How loud the player's voice is, in three bands, in Hard: every frame it takes the peak of
/// the `sampleWindow` newest samples of the scene's shared VoiceRecording. A peak in a band
/// (high 0.7, medium 0.3, weak 0.1: 30, 15 and 5 units of hearing) tints the two indicator
/// images red, yellow or green for 0.5 s, and while they show, a player within the band's
/// hearing distance of this object asks the enemy to start a chase (which he does only if he also
/// sees the player, and never while he cannot hear: EnemyPatrol::CanHearVoice). Outside Hard, or
/// without a microphone, it shows nothing. It leaves the recording when destroyed. Per frame:
/// a copy of `sampleWindow` samples; no allocation.
class EnemySoundDetector : public Behaviour {
    LK_BEHAVIOUR(EnemySoundDetector)
public:
    static constexpr int kMaxWindow = 4096;

    float weakThreshold = 0.1f;
    float mediumThreshold = 0.3f;
    float highThreshold = 0.7f;
    int sampleWindow = 128;
    Ref<SceneObject> player;
    Ref<EnemyPatrol> enemyPatrol;
    Ref<Image> micIndicatorBackground;
    Ref<Image> micIndicatorIcon;
    std::string micDevice;
    float indicatorTimer = 0;
    float currentHearingDistance = 0;
    Color currentIndicatorColor{0, 0, 0, 0};

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The largest absolute value of the newest `sampleWindow` samples; 0 without a recording or
    /// before that many have been recorded.
    float GetMaxVolume();

private:
    void ShowIndicator(bool shown);
    bool isListening_ = false;
    float samples_[kMaxWindow] = {};
};

}  // namespace lk
