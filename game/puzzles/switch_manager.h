#pragma once
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

class Switch;

/// The kitchen's switch panel: draws three of its switches as the combination when created,
/// marks them on the clue images, and judges every flip. Exactly the three marked switches on and
/// every other off lights the main lamp green and `IndicatorC`; the ninth flip since the last reset
/// is never judged but blocks the panel for `blockDuration` with a looping siren and raises the
/// alarm (source Panel), except in Practice where the count merely starts again. One per game
/// scene, reached through `Instance`, claimed at creation. No frame work; its one sequence (the
/// block) is its own.
class SwitchManager : public Behaviour {
    LK_BEHAVIOUR(SwitchManager)
public:
    static inline Ref<SwitchManager> Instance;
    static constexpr std::string_view ModeKey = "GameMode";

    // The editor's values and references, in the order of the panel's design.
    std::vector<Ref<Switch>> switches;     // a switch's place here is its number
    std::vector<Ref<Image>> uiIndicators;  // one clue image per switch number
    Ref<SceneObject> mainIndicator;        // the main lamp: a renderer on this object
    Asset<AudioClip> successSound;
    Asset<AudioClip> sirenSound;
    int maxAttempts = 9;
    float blockDuration = 5.6f;

    // State.
    std::vector<int> correctCombination;
    Ref<AudioSource> audioSource;
    bool isCombinationCorrect = false;
    int attemptCount = 0;  // flips since the last reset
    bool isBlocked = false;

    /// Turns every switch off directly, judging nothing.
    void SetAllSwitchesOff();
    /// Three distinct switch numbers, drawn from those not yet taken; fewer than three switches
    /// draw nothing.
    void GenerateRandomCombination();
    void HighlightUIIndicators();
    void LogCorrectCombination();
    /// Called after every flip: counts it, and judges the first eight since the last reset.
    void CheckCombination();
    void ChangeMainIndicatorColor(Color color);
    void DisableAllSwitches();
    bool IsCombinationCorrect() const { return isCombinationCorrect; }
    bool IsBlocked() const { return isBlocked; }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

private:
    bool CombinationIsSet() const;
    Sequence BlockSwitches();
    void PlaySuccessSound();
    void PlaySirenSound();
    void StopSirenSound();
};

}  // namespace lk
