/*
 * Notes at each new press whether interface elements lie under it. InputBlocked is shared
 * class-wide and keeps its last answer through frames without a press, which return early.
 */
#include "game/player/global_input_handler.h"

#include "game/player/pointer_press.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(GlobalInputHandler)

void GlobalInputHandler::Update() {
    Vec2 press;
    if (!FindPressThisFrame(GetWorld().GetInput(), press))
        return;
    InputBlocked = GetWorld().GetService<Interface>().RaycastAll(press, hits_) > 0;
    if (InputBlocked)
        Log::Info("Нажатие на UI элементе");
}

void GlobalInputHandler::ReflectClassWide(FieldVisitor& v) {
    v.State("InputBlocked", InputBlocked);
}

}  // namespace lk
