// The panel's draw, its judgement of every flip, and the block that raises the alarm.
#include "game/puzzles/switch_manager.h"

#include <algorithm>

#include "engine/render.h"
#include "game/enemy/alarm_manager.h"
#include "game/items/scene_instance.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/switch.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SwitchManager)

namespace {
constexpr Color kClueColour{0.623f, 1, 0, 1};
constexpr Color kRightColour{0, 1, 0, 1};
constexpr Color kWrongColour{1, 0, 0, 1};
constexpr int kPracticeMode = 0;
// Used when no mode has been saved, so a missing preference leads to the block and the alarm, not
// to the practice restart.
constexpr int kDefaultMode = 2;
constexpr int kCombinationLength = 3;
}  // namespace

void SwitchManager::Reflect(FieldVisitor& v) {
    v.Editor("switches", switches);
    v.Editor("uiIndicators", uiIndicators);
    v.Editor("mainIndicator", mainIndicator);
    v.Editor("successSound", successSound);
    v.Editor("sirenSound", sirenSound);
    v.Editor("maxAttempts", maxAttempts);
    v.Editor("blockDuration", blockDuration);
    v.State("correctCombination", correctCombination);
    v.State("audioSource", audioSource);
    v.State("isCombinationCorrect", isCombinationCorrect);
    v.State("attemptCount", attemptCount);
    v.State("isBlocked", isBlocked);
}

void SwitchManager::Awake() {
    // A manager that fails to claim Instance stops here: it draws no combination and leaves its
    // switches alone.
    if (!ClaimInstance(Instance, *this))
        return;
    audioSource = GetComponent<AudioSource>();
    // Drawn before anything can be judged, and the switches set off directly: no flip is counted
    // for the panel's own start.
    GenerateRandomCombination();
    SetAllSwitchesOff();
}

void SwitchManager::SetAllSwitchesOff() {
    for (const Ref<Switch>& each : switches)
        if (each)
            each->SetOffQuietly();
}

void SwitchManager::GenerateRandomCombination() {
    correctCombination.clear();
    if (switches.size() < size_t(kCombinationLength)) {
        Log::Warning(Format("SwitchManager on '{0}': {1} switches, fewer than three; no combination is drawn",
                            Object().Path(), switches.size()));
        return;
    }
    std::vector<int> pool;
    for (int n = 0; n < int(switches.size()); ++n)
        pool.push_back(n);
    for (int i = 0; i < kCombinationLength; ++i) {
        // The draw picks a position in the pool, not a switch number, and the erase below keeps
        // the numbers distinct. With five switches the pool is 0 1 2 3 4; position 1 takes switch
        // 1 and leaves 0 2 3 4, so position 1 again takes switch 2. The result must stay below the
        // pool's size.
        const int at = GetWorld().GetRandom().Range(0, int(pool.size()));
        correctCombination.push_back(pool[size_t(at)]);
        pool.erase(pool.begin() + at);
    }
    HighlightUIIndicators();
    LogCorrectCombination();
}

void SwitchManager::HighlightUIIndicators() {
    // A number past the end of uiIndicators, or one whose slot is empty, goes unmarked but stays
    // part of the combination.
    for (int n : correctCombination)
        if (size_t(n) < uiIndicators.size() && uiIndicators[size_t(n)])
            uiIndicators[size_t(n)]->color = kClueColour;
}

void SwitchManager::LogCorrectCombination() {
    std::string line = "Correct Combination: ";
    for (int n : correctCombination)
        line += std::to_string(n) + " ";
    Log::Info(line);
}

bool SwitchManager::CombinationIsSet() const {
    // Without this test a panel that drew nothing would count as solved with all its switches off,
    // since no switch would be wanted on.
    if (correctCombination.empty())
        return false;
    for (size_t n = 0; n < switches.size(); ++n) {
        // Both directions matter: with 0, 2 and 4 drawn from five switches, those three on pass,
        // but switch 1 on as well fails. An empty slot in the list fails too.
        const bool wanted = std::find(correctCombination.begin(), correctCombination.end(), int(n)) !=
                            correctCombination.end();
        if (!switches[n] || switches[n]->IsOn() != wanted)
            return false;
    }
    return true;
}

void SwitchManager::CheckCombination() {
    if (isCombinationCorrect || isBlocked)
        return;
    // Counted before it is compared, so with maxAttempts at 9 the counts 1 to 8 are judged and 9
    // falls through, even if that flip would set the right combination. From all switches off, the
    // third flip is the earliest that can solve the panel.
    ++attemptCount;
    if (attemptCount < maxAttempts) {
        if (!CombinationIsSet()) {
            // Unfinished settings are shown as wrong too: the first right switch on its own still
            // turns the main lamp red.
            ChangeMainIndicatorColor(kWrongColour);
            return;
        }
        ChangeMainIndicatorColor(kRightColour);
        PlaySuccessSound();
        // From here on Toggle refuses flips and this method returns at once, so the success sound
        // and the indicator are not set off again.
        isCombinationCorrect = true;
        Log::Info("Switch panel solved");
        if (IndicatorC::Instance)
            IndicatorC::Instance->ActivateIndicator();
        else
            Log::Warning("SwitchManager: no IndicatorC in the scene; the panel lights nothing");
        DisableAllSwitches();
        return;
    }
    // The ninth flip is never judged: it counts the panel out.
    if (GetWorld().Preferences().GetInt(ModeKey, kDefaultMode) == kPracticeMode)
        attemptCount = 0;
    else
        StartSequence(BlockSwitches());
}

Sequence SwitchManager::BlockSwitches() {
    // Toggle and CheckCombination both test this flag, so no flip or count gets through until the
    // wait below is over.
    isBlocked = true;
    PlaySirenSound();
    Log::Info(Format("Alarm triggered by the switch panel: blocked for {0} seconds", blockDuration));
    if (AlarmManager::Instance)
        AlarmManager::Instance->TriggerAlarm(AlarmSource::Panel);
    co_await WaitSeconds(blockDuration);
    StopSirenSound();
    // The flag and the count are released together: with the count left at 9, the next flip would
    // make it 10 and block the panel again. The switches keep their positions through the block.
    isBlocked = false;
    attemptCount = 0;
    Log::Info(Format("Switches unblocked after {0} seconds", blockDuration));
}

void SwitchManager::ChangeMainIndicatorColor(Color color) {
    if (!mainIndicator)
        return;
    if (auto* lamp = mainIndicator->GetComponent<MeshRenderer>())
        LightLampMaterial(lamp->GetMaterial(), color);
}

void SwitchManager::DisableAllSwitches() {
    for (const Ref<Switch>& each : switches)
        if (each)
            each->SetEnabled(false);
}

void SwitchManager::PlaySuccessSound() {
    if (successSound && audioSource)
        audioSource->PlayOneShot(successSound);
}

void SwitchManager::PlaySirenSound() {
    if (!sirenSound || !audioSource)
        return;
    // The siren is set as the source's own looping clip, not played as a one-shot, so that it
    // lasts through the block and StopSirenSound can end it.
    audioSource->SetClip(sirenSound);
    audioSource->SetLoop(true);
    audioSource->Play();
}

void SwitchManager::StopSirenSound() {
    if (!audioSource)
        return;
    audioSource->Stop();
    // Takes back the loop set for the siren, so a clip played from this source later does not
    // inherit it.
    audioSource->SetLoop(false);
}

}  // namespace lk
