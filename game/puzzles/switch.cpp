/*
 * Flips one switch, shows the new state by animation, sound and lamp, and then reports to the
 * SwitchManager. Toggle first asks the manager whether flips still count; without a manager it
 * flips freely. SetOffQuietly goes round that path and changes only the flag and the lamp.
 */
#include "game/puzzles/switch.h"

#include "engine/render.h"
#include "game/puzzles/indicator.h"
#include "game/puzzles/switch_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Switch)

namespace {
constexpr Color kOnColour{0, 1, 0, 1};
constexpr Color kOffColour{1, 0, 0, 1};
}  // namespace

void Switch::Reflect(FieldVisitor& v) {
    v.Editor("index", index);
    v.Editor("indicator", indicator);
    v.Editor("switchOnAnimation", switchOnAnimation);
    v.Editor("switchOffAnimation", switchOffAnimation);
    v.Editor("switchOnSound", switchOnSound);
    v.Editor("switchOffSound", switchOffSound);
    v.State("animator", animator);
    v.State("audioSource", audioSource);
    v.State("isOn", isOn);
}

void Switch::Start() {
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
}

void Switch::Toggle() {
    SwitchManager* manager = SwitchManager::Instance.Get();
    // Tested before anything changes, so a refused flip leaves the state, the lamp and the attempt
    // count as they were.
    if (manager && (manager->IsCombinationCorrect() || manager->IsBlocked()))
        return;
    isOn = !isOn;
    PlayAnimation(isOn ? switchOnAnimation : switchOffAnimation);
    PlaySound(isOn ? switchOnSound : switchOffSound);
    ChangeIndicatorColor(isOn ? kOnColour : kOffColour);
    // Comes last because CheckCombination reads IsOn from the switches; called before the flip, it
    // would judge the old positions.
    if (manager)
        manager->CheckCombination();
}

void Switch::SetOffQuietly() {
    // SwitchManager calls this from its Awake, so it must not rely on animator or audioSource,
    // which Start fills.
    isOn = false;
    ChangeIndicatorColor(kOffColour);
}

void Switch::ChangeIndicatorColor(Color color) {
    if (!indicator)
        return;
    if (auto* lamp = indicator->GetComponent<MeshRenderer>())
        LightLampMaterial(lamp->GetMaterial(), color);
}

void Switch::PlayAnimation(const std::string& state) {
    if (animator && !state.empty())
        animator->Play(state);
}

void Switch::PlaySound(const Asset<AudioClip>& clip) {
    if (clip && audioSource)
        audioSource->PlayOneShot(clip);
}

}  // namespace lk
