/*
 * Turns the player's voice into a chase: measures how loud the newest microphone samples are and,
 * above a threshold, shows an icon and sends the enemy after the player. StartListening is the one
 * way in, reached from Start in Hard mode or from CheckPermissionAndStart once the permission is
 * there. It joins the shared VoiceRecording and starts CheckVolume, which then runs once a frame.
 * `isListening` ties it together: it is raised only after a successful Join, keeps the loop going,
 * and tells StopListening that there is a share to give back.
 */
#include "game/enemy/microphone_listener.h"

#include <cmath>

#include "engine/audio.h"
#include "game/common/game_mode.h"
#include "game/enemy/enemy_patrol.h"
#include "game/enemy/voice_recording.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(MicrophoneListener)

namespace {
constexpr int kSampleRate = 44100;
// A permission the player never answers must not hold the start for ever.
constexpr float kPermissionTimeout = 30;
}  // namespace

void MicrophoneListener::Reflect(FieldVisitor& v) {
    v.Editor("volumeThreshold", volumeThreshold);
    v.Editor("microphoneIcon", microphoneIcon);
    v.Editor("minIconDisplayTime", minIconDisplayTime);
    v.State("micDevice", micDevice);
    v.State("isListening", isListening);
    v.State("lastIconDisplayTime", lastIconDisplayTime);
    v.State("enemyPatrol", enemyPatrol);
}

void MicrophoneListener::Start() {
    enemyPatrol = GetComponent<EnemyPatrol>();
    if (!enemyPatrol) {
        Log::Error("EnemyPatrol не найден на этом объекте!");
        return;
    }
    if (GetStoredGameMode(GetWorld().Preferences()) == GameMode::Hard)
        StartListening();
}

void MicrophoneListener::OnDestroy() {
    StopListening();
}

void MicrophoneListener::StartListening() {
    // A second call must not join again: the recording would count two users while StopListening
    // gives back only one share.
    if (isListening)
        return;
    Microphone& microphone = GetWorld().GetService<Microphone>();
    if (!microphone.HasDevice()) {
        Log::Error("Микрофон не найден на устройстве!");
        return;
    }
    if (!GetWorld().GetService<Permissions>().HasUserAuthorizedPermission(Permissions::kMicrophone)) {
        Log::Error("Разрешение на использование микрофона не предоставлено!");
        return;
    }
    VoiceRecording& recording = GetWorld().GetService<VoiceRecording>();
    Log::Info("Выбран микрофон: " + microphone.Devices().front());
    // Joined last, after the device and permission checks, so none of the early returns leaves a
    // share behind.
    if (!recording.Join(kSampleRate)) {
        Log::Error("Не удалось начать запись с микрофона!");
        return;
    }
    micDevice = recording.Device();
    // CheckVolume loops only while this is set, so it goes up before the sequence starts.
    isListening = true;
    StartSequence(CheckVolume());
}

void MicrophoneListener::StopListening() {
    if (!isListening)
        return;
    // Also ends the loop in CheckVolume, and makes a repeated call return before it could leave
    // twice.
    isListening = false;
    if (VoiceRecording* recording = GetWorld().FindService<VoiceRecording>())
        recording->Leave();
}

Sequence MicrophoneListener::CheckVolume() {
    VoiceRecording& recording = GetWorld().GetService<VoiceRecording>();
    while (isListening) {
        const float now = float(GetWorld().GetTime().time);
        // ReadLatest fails while the recording is too young to fill the buffer; the && then skips
        // the measurement, so old contents of `samples_` are not judged and the frame counts as
        // quiet.
        const bool loud = recording.ReadLatest(samples_) && GetVolume(samples_) > volumeThreshold;
        if (loud) {
            if (microphoneIcon)
                microphoneIcon->SetActive(true);
            // Every loud frame restarts the icon's time. With 0.5 s and the last loud frame at
            // 10.0, the icon is still shown at 10.5 and goes at the first quiet frame after that.
            lastIconDisplayTime = now;
            if (enemyPatrol && !enemyPatrol->isChasing && enemyPatrol->CanHearVoice())
                enemyPatrol->ChasePlayer();
        } else if (now - lastIconDisplayTime > minIconDisplayTime && microphoneIcon) {
            microphoneIcon->SetActive(false);
        }
        co_await NextFrame();
    }
}

float MicrophoneListener::GetVolume(std::span<const float> samples) {
    // Guards the division by the sample count below.
    if (samples.empty())
        return 0;
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    // Squaring keeps the two halves of a wave from cancelling out: 0.2 and -0.2 average to 0, but
    // give sqrt(0.08 / 2) = 0.2, which is over the default threshold of 0.1.
    return float(std::sqrt(sum / double(samples.size())));
}

void MicrophoneListener::RequestMicrophonePermission() {
    Permissions& permissions = GetWorld().GetService<Permissions>();
    // No callbacks are passed, because CheckPermissionAndStart polls for the answer.
    if (!permissions.HasUserAuthorizedPermission(Permissions::kMicrophone))
        permissions.RequestUserPermission(std::string(Permissions::kMicrophone), nullptr, nullptr);
    StartSequence(CheckPermissionAndStart());
}

Sequence MicrophoneListener::CheckPermissionAndStart() {
    Permissions& permissions = GetWorld().GetService<Permissions>();
    // Real time: the player answers the system's question whatever the game's clock does.
    const double deadline = GetWorld().GetTime().unscaledTime + kPermissionTimeout;
    while (!permissions.HasUserAuthorizedPermission(Permissions::kMicrophone)) {
        if (GetWorld().GetTime().unscaledTime >= deadline) {
            Log::Error("Разрешение на использование микрофона не предоставлено!");
            co_return;
        }
        co_await NextFrame();
    }
    StartListening();
}

}  // namespace lk
