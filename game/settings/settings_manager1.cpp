/*
 * Binds several buttons to the inherited open handler and leaves the rest of the window to the
 * base class.
 */
#include "game/settings/settings_manager1.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(SettingsManager1)

void SettingsManager1::Reflect(FieldVisitor& v) {
    ReflectWindow(v);
    v.Editor("settingsButtons", settingsButtons);
}

void SettingsManager1::Start() {
    for (const Ref<Button>& button : settingsButtons)
        BindOpenButton(button.Get());
    StartWindow();
}

void SettingsManager1::OnDestroy() {
    for (const Ref<Button>& button : settingsButtons)
        UnbindOpenButton(button.Get());
    // The base still has to release the close button that StartWindow bound.
    SettingsManager::OnDestroy();
}

}  // namespace lk
