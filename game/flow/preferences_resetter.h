#pragma once
#include "engine/core.h"

namespace lk {

/// Forgets every stored preference (terms, mode, tutorial, language, settings) and saves at once,
/// so the next launch is a first launch. Nothing calls it by itself; a button may be bound to
/// "ResetPreferences". No frame work.
class PreferencesResetter : public Behaviour {
    LK_BEHAVIOUR(PreferencesResetter)
public:
    void ResetPreferences();
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
};

}  // namespace lk
