#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

class PickupItem;

/// Owns the dynamite throw button: hidden until dynamite is ready in the hand, and forwarding its
/// press and release to the hand. Keeps the list of dynamite items active in the scene. The
/// scene's one manager is `Instance`; a second destroys its own object at creation. Its dump shows
/// the game's count of blasts (`PickupItem::explosivesDetonated`). No frame work.
class DynamiteManager : public Behaviour {
    LK_BEHAVIOUR(DynamiteManager)
public:
    static inline Ref<DynamiteManager> Instance;

    Ref<Button> throwButton;
    std::vector<Ref<PickupItem>> dynamites;

    void ShowThrowButton();
    void HideThrowButton();
    void OnThrowButtonPressed();
    void OnThrowButtonReleased();
    void OnThrowButtonClicked() {}
    void RegisterDynamite(PickupItem& dynamite);
    void UnregisterDynamite(PickupItem& dynamite);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace lk
