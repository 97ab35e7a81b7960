#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"

namespace lk {

/// The application's one music player. Lives on an object that survives scene loads; a later
/// copy destroys its own object at creation. While the game scene ("Bazovaya") is loaded it plays
/// a random track now and then, never the same twice in a row, with minTime..maxTime seconds of
/// silence around each; any other scene stops it at once. The music plays on under the pause
/// menu. A track is made (synthesised) when it is first played, not when the scene loads, since a
/// minute of music costs far more to make than a scene load should. No frame work but its sequence.
class BackgroundMusicManager : public Behaviour {
    LK_BEHAVIOUR(BackgroundMusicManager)
public:
    static inline Ref<BackgroundMusicManager> Instance;

    std::vector<std::string> backgroundTracks;  // clip paths under content/
    std::vector<float> trackVolumes;            // by the same index; entry 0 also before the first track
    float minTime = 40;                         // seconds of silence, at least
    float maxTime = 60;                         // and at most
    Ref<AudioSource> audioSource;
    float globalMusicVolume = 1;
    int lastTrackIndex = -1;
    /// Raised after a change of the music volume, with the new volume.
    Event<float> OnMusicVolumeChanged;
    SequenceHandle musicRoutine;

    /// Clamps to 0..1; a value equal to the current one changes nothing and writes nothing.
    void SetGlobalMusicVolume(float volume);
    float GetGlobalMusicVolume() const { return globalMusicVolume; }
    void StartMusic();
    void StopMusic();
    bool IsMusicRunning() const { return IsRunning(musicRoutine); }
    void OnSceneLoaded(const SceneInfo& scene);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Sequence PlayRandomTrack();
    int DrawTrackIndex() const;
    float TrackVolume(int index);
    float Silence() const;

    bool warnedShortVolumes_ = false;
};

}  // namespace lk
