/*
 * Turns a "ResetPreferences" message into a wipe of the preference store.
 */
#include "game/flow/preferences_resetter.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(PreferencesResetter)

bool PreferencesResetter::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg, {{"ResetPreferences", [this](const MessageArg&) { ResetPreferences(); }}});
}

void PreferencesResetter::ResetPreferences() {
    PreferenceStore& preferences = GetWorld().Preferences();
    preferences.DeleteAll();
    // Saving after DeleteAll writes out the emptied store, so the old values do not return.
    preferences.Save();
    Log::Info("Все настройки сброшены.");
}

}  // namespace lk
