#pragma once
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace lk {

class PanelDoor;
class Switch;

/// Turns taps into flips of the panel's switches and swings of its cover: a press and a lift on
/// the same switch (or the cover) within reach. A press over the interface, or while the game is
/// paused, starts no tap. One in the scene, on any object. Update: one ray cast in the frame a
/// press begins or ends; nothing allocates.
class SwitchController : public Behaviour {
    LK_BEHAVIOUR(SwitchController)
public:
    std::vector<std::string> ignoreLayers;
    float interactionDistance = 1.5f;
    Ref<SceneObject> player;
    std::vector<Ref<SceneObject>> exceptionUIObjects;
    Ref<Switch> currentSwitch;
    Ref<PanelDoor> currentDoor;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    /// The object under the pointer within reach, or null.
    SceneObject* ObjectAt(Vec2 screenPoint);
    bool IsOverException(Vec2 screenPoint);
    void Forget();

    LayerMask rayMask_ = kAllLayers;
    std::vector<RaycastResult> interfaceHits_;
};

}  // namespace lk
