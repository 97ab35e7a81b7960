#pragma once
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// Opens and closes the settings window over a menu: opening hides `elementsToHide`, shows
/// `elementsToShow` and the panel; closing does the reverse. Each button clicks through
/// `buttonAudioSource` (its clip already set) before it acts. The panel is hidden at the start.
/// SettingsManager1 is the same window opened by several buttons. No frame work.
class SettingsManager : public Behaviour {
    LK_BEHAVIOUR(SettingsManager)
public:
    std::vector<Ref<SceneObject>> elementsToHide;
    std::vector<Ref<SceneObject>> elementsToShow;
    Ref<SceneObject> settingsPanel;
    Ref<Button> settingsButton;
    Ref<Button> closeSettingsButton;
    Ref<AudioSource> buttonAudioSource;

    void OpenSettings();
    void CloseSettings();
    void PlayButtonSound();

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

protected:
    void ReflectWindow(FieldVisitor& v);
    /// Hides the panel and binds the close button; the open buttons are each class's own.
    void StartWindow();
    void BindOpenButton(Button* button);
    void UnbindOpenButton(Button* button);

private:
    void OnOpenClicked();
    void OnCloseClicked();
};

}  // namespace lk
