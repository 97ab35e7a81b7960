/*
 * Turns the newest microphone samples into a loudness band, and the band into an indicator colour
 * and a distance at which the enemy may be set on the player. Start decides once whether to
 * listen, and isListening_ then gates the reading, the frame work and the leaving of the shared
 * recording. The band found in Update outlives its frame through indicatorTimer, so a short shout
 * keeps acting after the peak has passed.
 */
#include "game/enemy/enemy_sound_detector.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio.h"
#include "game/common/game_mode.h"
#include "game/enemy/enemy_patrol.h"
#include "game/enemy/voice_recording.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(EnemySoundDetector)

namespace {
constexpr float kIndicatorSeconds = 0.5f;
struct Band {
    float hearingDistance;
    Color color;
};
constexpr Band kHigh{30, {1, 0, 0, 1}};
constexpr Band kMedium{15, {1, 0.92156863f, 0.015686275f, 1}};
constexpr Band kWeak{5, {0, 1, 0, 1}};
}  // namespace

void EnemySoundDetector::Reflect(FieldVisitor& v) {
    v.Editor("weakThreshold", weakThreshold);
    v.Editor("mediumThreshold", mediumThreshold);
    v.Editor("highThreshold", highThreshold);
    v.Editor("sampleWindow", sampleWindow);
    v.Editor("player", player);
    v.Editor("enemyPatrol", enemyPatrol);
    v.Editor("micIndicatorBackground", micIndicatorBackground);
    v.Editor("micIndicatorIcon", micIndicatorIcon);
    v.State("micDevice", micDevice);
    v.State("indicatorTimer", indicatorTimer);
    v.State("currentHearingDistance", currentHearingDistance);
    v.State("currentIndicatorColor", currentIndicatorColor);
}

// Only in Hard: elsewhere the player's voice is nobody's business.
void EnemySoundDetector::Start() {
    ShowIndicator(false);
    // GetMaxVolume spans this many elements of samples_, which holds kMaxWindow; a larger value
    // from the editor would run past the array.
    sampleWindow = std::clamp(sampleWindow, 1, kMaxWindow);
    if (GetStoredGameMode(GetWorld().Preferences()) != GameMode::Hard)
        return;
    if (!GetWorld().GetService<Microphone>().HasDevice()) {
        Log::Warning("Микрофон не обнаружен!");
        return;
    }
    VoiceRecording& recording = GetWorld().GetService<VoiceRecording>();
    if (!recording.Join(GetWorld().GetService<Audio>().OutputSampleRate()))
        return;  // the microphone has said why
    micDevice = recording.Device();
    isListening_ = true;
}

void EnemySoundDetector::OnDestroy() {
    if (!isListening_)
        return;
    // Only a detector that joined gets here, so Join and Leave stay paired. The service is looked
    // up with a null check, as it may be gone by now.
    isListening_ = false;
    if (VoiceRecording* recording = GetWorld().FindService<VoiceRecording>())
        recording->Leave();
}

float EnemySoundDetector::GetMaxVolume() {
    if (!isListening_)
        return 0;
    const std::span<float> window(samples_, size_t(sampleWindow));
    if (!GetWorld().GetService<VoiceRecording>().ReadLatest(window))
        return 0;
    float peak = 0;
    for (float s : window)
        peak = std::max(peak, std::abs(s));
    return peak;
}

void EnemySoundDetector::Update() {
    if (!isListening_)
        return;
    const float peak = GetMaxVolume();
    // Tested from the loudest down, limits included, so the thresholds must not rise from high to
    // weak. With the defaults a peak of 0.5 fails 0.7, passes 0.3 and gives the medium band.
    const Band* band = peak >= highThreshold     ? &kHigh
                       : peak >= mediumThreshold ? &kMedium
                       : peak >= weakThreshold   ? &kWeak
                                                 : nullptr;
    // The newest band replaces the last one even when it is weaker: a shout followed by a murmur
    // drops the distance from 30 to 5 at once. Silence keeps the distance and colour and only runs
    // the timer down.
    if (band) {
        currentHearingDistance = band->hearingDistance;
        currentIndicatorColor = band->color;
        indicatorTimer = kIndicatorSeconds;
    } else {
        indicatorTimer = std::max(0.0f, indicatorTimer - GetWorld().GetTime().deltaTime);
    }
    if (indicatorTimer <= 0) {
        ShowIndicator(false);
        return;
    }
    ShowIndicator(true);
    // Asked on every frame the timer runs, so a player who steps into range just after speaking is
    // still heard.
    if (player && enemyPatrol && enemyPatrol->CanHearVoice() &&
        glm::distance(Object().Position(), player->Position()) <= currentHearingDistance)
        enemyPatrol->StartChase();
}

void EnemySoundDetector::ShowIndicator(bool shown) {
    for (Image* image : {micIndicatorBackground.Get(), micIndicatorIcon.Get()}) {
        if (!image)
            continue;
        image->SetEnabled(shown);
        if (shown)
            image->color = currentIndicatorColor;
    }
}

}  // namespace lk
