#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The colours of one tab button, active and inactive, for its background, outline and text.
struct ButtonColors {
    Color backgroundActiveColor{1, 1, 1, 1};
    Color outlineActiveColor{1, 1, 1, 1};
    Color textActiveColor{1, 1, 1, 1};
    Color backgroundInactiveColor{0.5f, 0.5f, 0.5f, 1};
    Color outlineInactiveColor{0.5f, 0.5f, 0.5f, 1};
    Color textInactiveColor{0.5f, 0.5f, 0.5f, 1};

    /// Declares the six colours as "{prefix}.backgroundActiveColor" and so on.
    void Reflect(FieldVisitor& v, std::string_view prefix);
};

/// The two tabs of the settings window, settings and information: a tab button clicks, shows its
/// tab's objects, hides the other's and paints both buttons; the active tab's button only
/// clicks. Starts on the settings tab. No frame work.
class OptionsManager : public Behaviour {
    LK_BEHAVIOUR(OptionsManager)
public:
    enum class ActiveTab { Settings = 0, Information = 1 };

    Ref<Button> settingsButton;
    Ref<Button> informationButton;
    Ref<AudioSource> buttonClickSound;
    std::vector<Ref<SceneObject>> settingsUIElementsToEnable;
    std::vector<Ref<SceneObject>> settingsUIElementsToDisable;
    std::vector<Ref<SceneObject>> informationUIElementsToEnable;
    std::vector<Ref<SceneObject>> informationUIElementsToDisable;
    ButtonColors settingsButtonColors;
    ButtonColors informationButtonColors;
    Ref<Image> settingsButtonBackground;
    Ref<Image> settingsButtonOutline;
    Ref<Text> settingsButtonText;
    Ref<Image> informationButtonBackground;
    Ref<Image> informationButtonOutline;
    Ref<Text> informationButtonText;
    ActiveTab currentActiveTab = ActiveTab::Settings;

    void OnSettingsButtonClicked();
    void OnInformationButtonClicked();
    void PlayButtonSound();
    void SwitchToSettings();
    void SwitchToInformation();
    void UpdateButtonVisuals(ActiveTab tabToActivate);
    static void ApplyButtonColors(const ButtonColors& buttonColors, Image* background, Image* outline,
                                  Text* text, bool isActive);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    int activeTab_ = 0;  // currentActiveTab as the dump shows it
};

}  // namespace lk
