/*
 * Drives the mode menu from one number, currentMode, which Awake loads from the preferences and a
 * click on a selection button replaces and saves. Arrays of pointers to the editor fields, ordered
 * by mode value, turn that number into a symbol, a description or a button. UpdateSymbolUI redraws
 * from the number; pressing a symbol swaps it for the waiting indicator and drops the panel, until
 * a choice or closing the window redraws it.
 */
#include "game/flow/game_mode_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(GameModeManager)

namespace {

// Lets an editor reference stay unassigned: a null one is skipped instead of dereferenced.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void GameModeManager::Reflect(FieldVisitor& v) {
    v.Editor("modeSelectionMenu", modeSelectionMenu);
    v.Editor("dimmingOverlay", dimmingOverlay);
    v.Editor("symbol_Practice", symbol_Practice);
    v.Editor("symbol_Easy", symbol_Easy);
    v.Editor("symbol_Classic", symbol_Classic);
    v.Editor("symbol_High", symbol_High);
    v.Editor("symbol_Hard", symbol_Hard);
    v.Editor("waitingIndicator", waitingIndicator);
    v.Editor("description_Practice", description_Practice);
    v.Editor("description_Easy", description_Easy);
    v.Editor("description_Classic", description_Classic);
    v.Editor("description_High", description_High);
    v.Editor("description_Hard", description_Hard);
    v.Editor("btn_Symbol_Practice", btn_Symbol_Practice);
    v.Editor("btn_Symbol_Easy", btn_Symbol_Easy);
    v.Editor("btn_Symbol_Classic", btn_Symbol_Classic);
    v.Editor("btn_Symbol_High", btn_Symbol_High);
    v.Editor("btn_Symbol_Hard", btn_Symbol_Hard);
    v.Editor("modeSelectionPanel", modeSelectionPanel);
    v.Editor("btn_Select_Practice", btn_Select_Practice);
    v.Editor("btn_Select_Easy", btn_Select_Easy);
    v.Editor("btn_Select_Classic", btn_Select_Classic);
    v.Editor("btn_Select_High", btn_Select_High);
    v.Editor("btn_Select_Hard", btn_Select_Hard);
    v.Editor("acceptButton", acceptButton);
    v.Editor("closeMenuButton", closeMenuButton);
    v.Editor("openModeMenuButton", openModeMenuButton);
    v.Editor("dropAnimator", dropAnimator);
    v.Editor("menuOpenSound", menuOpenSound);
    v.Editor("closeMenuSound", closeMenuSound);
    v.Editor("symbolButtonSound", symbolButtonSound);
    v.Editor("modeDropButtonSound", modeDropButtonSound);
    v.Editor("uiAudioSource", uiAudioSource);
    v.State("currentMode", currentMode);
}

// The order must follow the values of GameMode, because UpdateSymbolUI indexes with the mode: 3
// gives symbol_High. The same holds for Descriptions.
std::array<Ref<SceneObject>*, GameModeManager::kModeCount> GameModeManager::Symbols() {
    return {&symbol_Practice, &symbol_Easy, &symbol_Classic, &symbol_High, &symbol_Hard};
}

std::array<Ref<SceneObject>*, GameModeManager::kModeCount> GameModeManager::Descriptions() {
    return {&description_Practice, &description_Easy, &description_Classic, &description_High,
            &description_Hard};
}

// Order carries no meaning here: the five buttons share one handler and are just looped over.
std::array<Ref<Button>*, GameModeManager::kModeCount> GameModeManager::SymbolButtons() {
    return {&btn_Symbol_Practice, &btn_Symbol_Easy, &btn_Symbol_Classic, &btn_Symbol_High, &btn_Symbol_Hard};
}

// The position becomes the mode that is saved, so swapping two entries would make a button store
// the wrong mode.
std::array<Ref<Button>*, GameModeManager::kModeCount> GameModeManager::SelectButtons() {
    return {&btn_Select_Practice, &btn_Select_Easy, &btn_Select_Classic, &btn_Select_High, &btn_Select_Hard};
}

// The mode must be loaded before the first UpdateSymbolUI, which reads it; with nothing stored it
// becomes 2, Classic.
void GameModeManager::Awake() {
    currentMode = GetWorld().Preferences().GetInt(ModeKey, int(GameMode::Classic));
    UpdateSymbolUI();
    BindButtons();
    HideWindow();
}

// An unassigned mode button is logged as an error and the others are still bound; the last three
// buttons are skipped silently.
void GameModeManager::BindButtons() {
    for (Ref<Button>* button : SymbolButtons())
        if (*button)
            (*button)->onClick.Subscribe(this, &GameModeManager::OnSymbolButtonClicked);
        else
            Log::Error(
                Format("GameModeManager on '{0}': a mode symbol button is not assigned", Object().Path()));
    const auto selectButtons = SelectButtons();
    for (int mode = 0; mode < kModeCount; ++mode) {
        // The handler must know which mode its button stands for, so the lambda copies the loop
        // value: the button at index 4 passes 4. A lambda cannot be named again to remove it, so
        // the returned token is kept for OnDestroy.
        if (Button* button = selectButtons[size_t(mode)]->Get())
            selectTokens_[size_t(mode)] = button->onClick.Subscribe([this, mode] { OnModeSelected(mode); });
        else
            Log::Error(
                Format("GameModeManager on '{0}': a mode selection button is not assigned", Object().Path()));
    }
    if (acceptButton)
        acceptButton->onClick.Subscribe(this, &GameModeManager::OnAcceptButtonClicked);
    if (closeMenuButton)
        closeMenuButton->onClick.Subscribe(this, &GameModeManager::OnCloseMenuButtonClicked);
    if (openModeMenuButton)
        openModeMenuButton->onClick.Subscribe(this, &GameModeManager::OnOpenModeMenuButtonClicked);
}

void GameModeManager::OnDestroy() {
    for (Ref<Button>* button : SymbolButtons())
        if (*button)
            (*button)->onClick.Unsubscribe(this, &GameModeManager::OnSymbolButtonClicked);
    const auto selectButtons = SelectButtons();
    for (size_t mode = 0; mode < size_t(kModeCount); ++mode)
        if (Button* button = selectButtons[mode]->Get())
            button->onClick.Unsubscribe(selectTokens_[mode]);
    if (acceptButton)
        acceptButton->onClick.Unsubscribe(this, &GameModeManager::OnAcceptButtonClicked);
    if (closeMenuButton)
        closeMenuButton->onClick.Unsubscribe(this, &GameModeManager::OnCloseMenuButtonClicked);
    if (openModeMenuButton)
        openModeMenuButton->onClick.Unsubscribe(this, &GameModeManager::OnOpenModeMenuButtonClicked);
}

// Switches everything off first and then one pair on, so the symbol of an earlier mode cannot stay
// visible beside the new one.
void GameModeManager::UpdateSymbolUI() {
    for (Ref<SceneObject>* symbol : Symbols())
        Show(*symbol, false);
    for (Ref<SceneObject>* description : Descriptions())
        Show(*description, false);
    Show(waitingIndicator, false);
    // Guards the array index below: valid modes are 0 to 4, and -1 or 5 would read outside the
    // arrays.
    if (currentMode < 0 || currentMode >= kModeCount)
        return;  // a stored mode the game does not know: nothing to show
    Show(*Symbols()[size_t(currentMode)], true);
    Show(*Descriptions()[size_t(currentMode)], true);
}

void GameModeManager::HideActiveSymbol() {
    for (Ref<SceneObject>* symbol : Symbols())
        Show(*symbol, false);
}

// All five symbol buttons land here, since a symbol just opens the choice; currentMode and the
// stored value stay untouched.
void GameModeManager::OnSymbolButtonClicked() {
    PlaySound(symbolButtonSound);
    // Descriptions are left as they are, so the current mode's text stays on while the waiting
    // indicator replaces its symbol.
    HideActiveSymbol();
    Show(waitingIndicator, true);
    Show(modeSelectionPanel, true);
    if (dropAnimator)
        dropAnimator->SetTrigger("Drop");
    else
        Log::Warning("Аниматор выпадающей панели не назначен!");
}

void GameModeManager::OnModeSelected(int selectedMode) {
    PlaySound(modeDropButtonSound);
    // Must be set before UpdateSymbolUI below, which draws from this field: choosing 1 shows
    // symbol_Easy with its description and clears the waiting indicator.
    currentMode = selectedMode;
    PreferenceStore& preferences = GetWorld().Preferences();
    preferences.SetInt(ModeKey, selectedMode);
    preferences.Save();
    if (selectedMode == int(GameMode::Hard))
        RequestMicrophonePermission();
    UpdateSymbolUI();
    Show(modeSelectionPanel, false);
}

void GameModeManager::RequestMicrophonePermission() {
    Permissions& permissions = GetWorld().GetService<Permissions>();
    // The answer is not awaited: a refusal only means Hard plays without listening.
    if (!permissions.HasUserAuthorizedPermission(Permissions::kMicrophone))
        permissions.RequestUserPermission(std::string(Permissions::kMicrophone), {}, {});
}

// Both ways out raise the panel and show the stored mode again, so a symbol pressed without a
// choice never leaves the window showing only the waiting indicator.
void GameModeManager::HideWindow() {
    Show(modeSelectionMenu, false);
    Show(dimmingOverlay, false);
    Show(modeSelectionPanel, false);
    UpdateSymbolUI();
}

// Nothing is left to commit here: OnModeSelected has already saved the choice, so accepting
// differs from closing just in playing no sound.
void GameModeManager::OnAcceptButtonClicked() {
    HideWindow();
}

void GameModeManager::OnCloseMenuButtonClicked() {
    PlaySound(closeMenuSound);
    HideWindow();
}

// Needs no redraw, because HideWindow has already refreshed the symbol and closed the panel, in
// Awake and at each closing.
void GameModeManager::OnOpenModeMenuButtonClicked() {
    PlaySound(menuOpenSound);
    Show(modeSelectionMenu, true);
    Show(dimmingOverlay, true);
}

// A missing clip or source costs the sound and logs a warning, but the calling handler still
// carries out its action.
void GameModeManager::PlaySound(const Asset<AudioClip>& clip) {
    if (!clip) {
        Log::Warning("Звуковой клип не назначен для воспроизведения!");
        return;
    }
    if (!uiAudioSource) {
        Log::Warning("uiAudioSource не назначен!");
        return;
    }
    uiAudioSource->PlayOneShot(clip);
}

}  // namespace lk
