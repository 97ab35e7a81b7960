#pragma once
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The language chooser of the settings screen: option 0 of its dropdown is Russian, option 1
/// English. Shows the current language at its start, switches the localization manager when the
/// player picks the other one, and clicks on every pick and on the options of the open list.
/// Needs a localization manager; without one it logs an error and does nothing. Each frame it
/// only asks whether the list is open.
class LanguageDropdown : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(LanguageDropdown)
public:
    Ref<Dropdown> dropdown;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> clickSound;
    bool listenersAdded = false;
    bool isInitialized = false;

    /// Bound to the dropdown's value change: 0 chooses Russian, any other index English.
    void OnLanguageChanged(int index);
    /// A timed sequence: at the end of the frame, gives the toggles of the open list a click.
    Sequence AddListenersToDropdownOptions();
    void PlayClickSound();

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    uint32_t HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void OnOptionToggled(bool isOn);
};

}  // namespace lk
