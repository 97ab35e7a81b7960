#pragma once
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// Makes a whole button follow its state, not only its target graphic: every graphic below the
/// button (its outline and label too) takes the button's highlighted colour under a finger, its
/// pressed colour while pressed and on the click, and its normal colour when the finger lifts or
/// leaves. The colour is applied as a tint, so each graphic keeps its own designed colour under
/// it. Work only on pointer events.
class ButtonColorTint : public Behaviour, public PointerHandler {
    LK_BEHAVIOUR(ButtonColorTint)
public:
    Ref<Button> button;
    std::vector<Ref<Graphic>> childGraphics;

    void SetGraphicsColor(Color color);
    void OnButtonClicked();

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    uint32_t HandledPointerEvents() const override { return kDown | kUp | kEnter | kExit; }
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

}  // namespace lk
