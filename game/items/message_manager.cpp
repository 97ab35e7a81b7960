/*
 * Shows one message object at a time and switches it off after a timed wait, replacing both the
 * timer and `currentMessage` on each call.
 */
#include "game/items/message_manager.h"

#include "game/items/scene_instance.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(MessageManager)

namespace {
constexpr float kMessageSeconds = 3;
}

void MessageManager::Reflect(FieldVisitor& v) {
    v.Editor("switchMessageTemplate", switchMessageTemplate);
    v.Editor("fullInventoryMessage", fullInventoryMessage);
    v.State("currentMessage", currentMessage);
}

void MessageManager::Awake() {
    if (!ClaimInstance(Instance, *this))
        return;
}

void MessageManager::ShowMessage(const Ref<SceneObject>& message) {
    // The old timer must stop first: left running, it would end during the new message and clear
    // `currentMessage`.
    StopSequence(display_);
    if (currentMessage)
        currentMessage->SetActive(false);
    currentMessage = message;
    if (!message)
        return;
    Log::Info("Showing message: " + message->Name());
    display_ = StartSequence(Display(message));
}

Sequence MessageManager::Display(Ref<SceneObject> message) {
    message->SetActive(true);
    co_await WaitSeconds(kMessageSeconds);
    // The object may have been destroyed during the wait.
    if (message)
        message->SetActive(false);
    currentMessage.Reset();
}

}  // namespace lk
