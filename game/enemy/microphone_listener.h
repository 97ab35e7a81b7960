#pragma once
#include <span>
#include <string>

#include "engine/core.h"

namespace lk {

class EnemyPatrol;

/// The player's voice in Hard: on the enemy object, it listens to the microphone (the scene's
/// shared VoiceRecording) only when the stored "GameMode" is Hard, and every frame measures the
/// root-mean-square level of the 128 newest samples. Above `volumeThreshold` it shows
/// `microphoneIcon` and, unless the enemy already chases or cannot hear now
/// (EnemyPatrol::CanHearVoice), steers him one chase step towards the player; the icon hides
/// `minIconDisplayTime` after the last loud frame. Without a microphone, with the permission
/// denied or a recording that fails, it logs why and stays silent. Its check is a timed sequence
/// of one step a frame reading 128 samples; it ends the recording share when destroyed.
class MicrophoneListener : public Behaviour {
    LK_BEHAVIOUR(MicrophoneListener)
public:
    static constexpr int kWindow = 128;  // samples examined each frame

    float volumeThreshold = 0.1f;
    Ref<SceneObject> microphoneIcon;
    float minIconDisplayTime = 0.5f;
    std::string micDevice;
    bool isListening = false;
    float lastIconDisplayTime = 0;
    Ref<EnemyPatrol> enemyPatrol;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void StartListening();
    Sequence CheckVolume();
    /// The root mean square of the samples; 0 for none.
    static float GetVolume(std::span<const float> samples);
    /// Asks for the microphone permission if need be, then starts listening once it is granted.
    void RequestMicrophonePermission();
    Sequence CheckPermissionAndStart();

private:
    void StopListening();
    float samples_[kWindow] = {};
};

}  // namespace lk
