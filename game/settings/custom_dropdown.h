#pragma once
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// One item of a CustomDropdown, on the item's own object: its toggle, its label, and the
/// colours the dropdown's image and caption take while it is chosen. Plain data.
class CustomDropdown;
class DropdownItem : public Behaviour {
    LK_BEHAVIOUR(DropdownItem)
public:
    Ref<Toggle> toggle;
    Ref<Text> itemLabel;
    Color mainBackgroundColor{1, 1, 1, 1};
    Color mainTextColor{1, 1, 1, 1};

    /// Tells `dropdown` that item `index` was chosen whenever its toggle turns on.
    void ReportTo(CustomDropdown* dropdown, int index);

    void Reflect(FieldVisitor& v) override;
    void OnDestroy() override;

private:
    void OnToggled(bool isOn);
    Ref<CustomDropdown> dropdown_;
    int index_ = -1;
};

/// A self-made dropdown whose items colour it and each show a description of their own: choosing
/// item i copies its label into the caption, paints the caption and image with its colours,
/// shows description i only and closes the list. Clicks are one-off sounds at the listener.
/// Work only on taps.
class CustomDropdown : public Behaviour {
    LK_BEHAVIOUR(CustomDropdown)
public:
    Ref<Image> dropdownImage;
    Ref<Text> mainLabel;
    Ref<SceneObject> dropdownPanel;
    Ref<SceneObject> globalMenu;
    std::vector<Ref<DropdownItem>> items;
    std::vector<Ref<SceneObject>> descriptions;
    Ref<Button> closeButton;
    Asset<AudioClip> clickSoundOpen;
    Asset<AudioClip> clickSoundItem;
    Asset<AudioClip> clickSoundClose;
    bool showDropdownOnStart = true;
    int selectedIndex = -1;

    void ToggleDropdown();
    void OnItemSelected(int index);
    void CloseDropdown();

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;

private:
    void PlayOneOff(const Asset<AudioClip>& clip);
};

}  // namespace lk
