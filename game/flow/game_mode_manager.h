#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The mode menu of the main menu: a window showing the stored mode's symbol and description;
/// pressing the symbol drops a panel of the five modes, and choosing one stores it under
/// "GameMode" and saves at once (Hard also asks for the microphone). Closing or accepting never
/// undoes a choice and shows the stored mode again. Owned by the main menu's canvas; no frame work.
class GameModeManager : public Behaviour {
    LK_BEHAVIOUR(GameModeManager)
public:
    enum class GameMode { Practice = 0, Easy = 1, Classic = 2, High = 3, Hard = 4 };
    static constexpr std::string_view ModeKey = "GameMode";
    static constexpr int kModeCount = 5;

    Ref<SceneObject> modeSelectionMenu;
    Ref<SceneObject> dimmingOverlay;
    Ref<SceneObject> symbol_Practice, symbol_Easy, symbol_Classic, symbol_High, symbol_Hard;
    Ref<SceneObject> waitingIndicator;
    Ref<SceneObject> description_Practice, description_Easy, description_Classic, description_High,
        description_Hard;
    Ref<Button> btn_Symbol_Practice, btn_Symbol_Easy, btn_Symbol_Classic, btn_Symbol_High, btn_Symbol_Hard;
    Ref<SceneObject> modeSelectionPanel;
    Ref<Button> btn_Select_Practice, btn_Select_Easy, btn_Select_Classic, btn_Select_High, btn_Select_Hard;
    Ref<Button> acceptButton, closeMenuButton, openModeMenuButton;
    Ref<Animator> dropAnimator;
    Asset<AudioClip> menuOpenSound, closeMenuSound, symbolButtonSound, modeDropButtonSound;
    Ref<AudioSource> uiAudioSource;
    int currentMode = 2;

    void UpdateSymbolUI();
    void HideActiveSymbol();
    void OnSymbolButtonClicked();
    void OnModeSelected(int selectedMode);
    void RequestMicrophonePermission();
    void OnAcceptButtonClicked();
    void OnCloseMenuButtonClicked();
    void OnOpenModeMenuButtonClicked();
    void PlaySound(const Asset<AudioClip>& clip);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<Ref<SceneObject>*, kModeCount> Symbols();
    std::array<Ref<SceneObject>*, kModeCount> Descriptions();
    std::array<Ref<Button>*, kModeCount> SymbolButtons();
    std::array<Ref<Button>*, kModeCount> SelectButtons();
    void HideWindow();
    void BindButtons();

    std::array<uint64_t, kModeCount> selectTokens_{};
};

}  // namespace lk
