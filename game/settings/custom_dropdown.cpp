/*
 * Runs a dropdown assembled from separate toggles, a panel and description objects. At its start
 * the dropdown gives each item its position in `items`; from then on an item whose toggle turns on
 * calls back with that position, and the dropdown updates the caption, colours and descriptions.
 * The same position selects in `items` and `descriptions`, so the two lists must stay in the same
 * order.
 */
#include "game/settings/custom_dropdown.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(DropdownItem)
LK_REGISTER_BEHAVIOUR(CustomDropdown)

void DropdownItem::Reflect(FieldVisitor& v) {
    v.Editor("toggle", toggle);
    v.Editor("itemLabel", itemLabel);
    v.Editor("mainBackgroundColor", mainBackgroundColor);
    v.Editor("mainTextColor", mainTextColor);
}

void DropdownItem::ReportTo(CustomDropdown* dropdown, int index) {
    dropdown_ = dropdown;
    index_ = index;
    if (toggle) {
        // Dropping the old subscription first keeps a repeated call from reporting each choice
        // twice.
        toggle->onValueChanged.Unsubscribe(this, &DropdownItem::OnToggled);
        toggle->onValueChanged.Subscribe(this, &DropdownItem::OnToggled);
    }
}

void DropdownItem::OnDestroy() {
    if (toggle)
        toggle->onValueChanged.Unsubscribe(this, &DropdownItem::OnToggled);
}

// Turning off is ignored, so when one toggle goes off as another goes on, only the new choice is
// reported.
void DropdownItem::OnToggled(bool isOn) {
    if (isOn && dropdown_)
        dropdown_->OnItemSelected(index_);
}

void CustomDropdown::Reflect(FieldVisitor& v) {
    v.Editor("dropdownImage", dropdownImage);
    v.Editor("mainLabel", mainLabel);
    v.Editor("dropdownPanel", dropdownPanel);
    v.Editor("globalMenu", globalMenu);
    v.Editor("items", items);
    v.Editor("descriptions", descriptions);
    v.Editor("closeButton", closeButton);
    v.Editor("clickSoundOpen", clickSoundOpen);
    v.Editor("clickSoundItem", clickSoundItem);
    v.Editor("clickSoundClose", clickSoundClose);
    v.Editor("showDropdownOnStart", showDropdownOnStart);
    v.State("selectedIndex", selectedIndex);
}

// Messages are matched by these strings, so renaming a method does not rename its message.
bool CustomDropdown::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"ToggleDropdown", [this](const MessageArg&) { ToggleDropdown(); }},
                     {"CloseDropdown", [this](const MessageArg&) { CloseDropdown(); }}});
}

void CustomDropdown::Start() {
    if (dropdownPanel)
        dropdownPanel->SetActive(showDropdownOnStart);
    if (closeButton)
        closeButton->onClick.Subscribe(this, &CustomDropdown::CloseDropdown);
    // An empty slot is skipped but still counts: with slot 1 empty, the third item still reports 2
    // and matches description 2.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i])
            items[i]->ReportTo(this, int(i));
    for (const Ref<SceneObject>& description : descriptions)
        if (description)
            description->SetActive(false);
}

void CustomDropdown::OnDestroy() {
    if (closeButton)
        closeButton->onClick.Unsubscribe(this, &CustomDropdown::CloseDropdown);
}

void CustomDropdown::ToggleDropdown() {
    PlayOneOff(clickSoundOpen);
    if (dropdownPanel)
        dropdownPanel->SetActive(!dropdownPanel->ActiveSelf());
}

// An index outside `items`, or one of an empty slot, is refused before the sound and before any
// state changes.
void CustomDropdown::OnItemSelected(int index) {
    if (index < 0 || index >= int(items.size()) || !items[size_t(index)]) {
        Log::Warning(Format("CustomDropdown on '{0}': no item {1}", Object().Path(), index));
        return;
    }
    PlayOneOff(clickSoundItem);
    selectedIndex = index;
    const DropdownItem& item = *items[size_t(index)];
    if (mainLabel) {
        // Without a label on the item the caption keeps its previous words but still takes the
        // item's colour.
        if (item.itemLabel)
            mainLabel->text = item.itemLabel->text;
        mainLabel->color = item.mainTextColor;
    }
    if (dropdownImage)
        dropdownImage->color = item.mainBackgroundColor;
    // This only warns: with 3 descriptions and index 4 the loop below matches none and hides them
    // all.
    if (index >= int(descriptions.size()))
        Log::Warning(Format("CustomDropdown on '{0}': item {1} has no description", Object().Path(), index));
    for (size_t i = 0; i < descriptions.size(); ++i)
        if (descriptions[i])
            descriptions[i]->SetActive(int(i) == index);
    if (dropdownPanel)
        dropdownPanel->SetActive(false);
}

void CustomDropdown::CloseDropdown() {
    PlayOneOff(clickSoundClose);
    if (dropdownPanel)
        dropdownPanel->SetActive(false);
    // Only closing hides the surrounding menu as well; choosing an item hides just the panel.
    if (globalMenu)
        globalMenu->SetActive(false);
}

void CustomDropdown::PlayOneOff(const Asset<AudioClip>& clip) {
    if (!clip)
        return;
    // Where the player hears it at full volume: a one-off at the scene's origin would be faint or
    // lost wherever the menu's camera stands.
    const AudioListener* listener = GetWorld().FindObjectOfType<AudioListener>();
    const Vec3 at = listener ? listener->Object().Position() : Vec3{0};
    AudioSource::PlayClipAtPoint(GetWorld(), clip.data, at);
}

}  // namespace lk
