#pragma once
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

class GraphicsQualityManager;

/// The quality chooser of the settings screen, on its dropdown's object: option i is quality i
/// (Ultra, High, Standard). At its start it shows and applies the stored level silently; a pick
/// plays `optionChangeClip` and changes and saves the level; a tap on the dropdown plays
/// `dropdownOpenClip`. No frame work.
class GraphicsQualityDropdown : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(GraphicsQualityDropdown)
public:
    Ref<Dropdown> dropdown;
    Ref<GraphicsQualityManager> graphicsQualityManager;
    Ref<AudioSource> audioSource;
    Asset<AudioClip> optionChangeClip;
    Asset<AudioClip> dropdownOpenClip;

    void OnDropdownValueChanged(int value);
    void OnDropdownOpened();

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    uint32_t HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool started_ = false;
};

}  // namespace lk
