#pragma once
#include <vector>

#include "game/settings/settings_manager.h"

namespace lk {

/// The settings window of SettingsManager opened by any of several buttons (`settingsButtons`).
class SettingsManager1 : public SettingsManager {
    LK_BEHAVIOUR(SettingsManager1)
public:
    std::vector<Ref<Button>> settingsButtons;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace lk
