/*
 * Shows one of two lists of scene objects according to the language code it is given. The code
 * arrives by two routes: the manager's event, bound from OnEnable to OnDisable, and a direct read
 * in Start, needed because the manager raises the event only on a change.
 */
#include "game/settings/localized_ui_manager.h"

#include "game/settings/localization_manager.h"

namespace lk {

namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(active);
}

}  // namespace

LK_REGISTER_BEHAVIOUR(LocalizedUIManager)

void LocalizedUIManager::Reflect(FieldVisitor& v) {
    v.Editor("englishUIElements", englishUIElements);
    v.Editor("russianUIElements", russianUIElements);
}

void LocalizedUIManager::OnEnable() {
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        manager->OnLanguageChanged.Subscribe(this, &LocalizedUIManager::UpdateUIForLanguage);
}

void LocalizedUIManager::Start() {
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        UpdateUIForLanguage(manager->CurrentLanguage());
}

void LocalizedUIManager::OnDisable() {
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        manager->OnLanguageChanged.Unsubscribe(this, &LocalizedUIManager::UpdateUIForLanguage);
}

void LocalizedUIManager::UpdateUIForLanguage(const std::string& newLanguage) {
    // Hiding both sets first lets an object listed in both end up shown for either language. A
    // code other than "en" or "ru" leaves both sets hidden.
    SetAllActive(englishUIElements, false);
    SetAllActive(russianUIElements, false);
    if (newLanguage == "en")
        SetAllActive(englishUIElements, true);
    if (newLanguage == "ru")
        SetAllActive(russianUIElements, true);
}

}  // namespace lk
