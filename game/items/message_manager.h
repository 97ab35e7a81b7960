#pragma once
#include "engine/core.h"

namespace lk {

/// The scene's one on-screen message line (picked up, switched, inventory full). Messages are
/// interface objects prepared in the scene in both languages; the manager only shows one at a
/// time for 3 s of game time, a new one replacing the old at once with a fresh 3 s. Reached
/// through `Instance`; a second manager in the scene destroys its own object. No frame work.
class MessageManager : public Behaviour {
    LK_BEHAVIOUR(MessageManager)
public:
    static inline Ref<MessageManager> Instance;

    Ref<SceneObject> switchMessageTemplate;
    Ref<SceneObject> fullInventoryMessage;
    Ref<SceneObject> currentMessage;

    /// Shows `message` for 3 s, hiding the one on screen; an empty reference shows nothing.
    void ShowMessage(const Ref<SceneObject>& message);
    void ShowPickupMessage(const Ref<SceneObject>& pickupMessage) { ShowMessage(pickupMessage); }
    void ShowSwitchMessage() { ShowMessage(switchMessageTemplate); }
    void ShowFullInventoryMessage() { ShowMessage(fullInventoryMessage); }

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

private:
    Sequence Display(Ref<SceneObject> message);
    SequenceHandle display_;
};

}  // namespace lk
