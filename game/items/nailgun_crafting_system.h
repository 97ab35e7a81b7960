#pragma once
#include <array>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/physics.h"

namespace lk {

class InventorySystem;
class ItemInHand;

/// The workbench where the nail gun is put together, on the bench's trigger volume. While the
/// player's body stands in the volume, a part held in the hand (tagged "Part1", "Part2" or
/// "Part3") leaves the hand and the inventory for good and its copy shows on the bench, with the
/// fitting sound; half a second after the third, the finished gun shows, ready to be picked up.
/// Parts fit in any order, each once; a missing copy is reported at the start and its part still
/// counts. Sounds play on an audio source added at creation. Per physics step while the player is
/// inside: one tag test.
class NailgunCraftingSystem : public Behaviour {
    LK_BEHAVIOUR(NailgunCraftingSystem)
public:
    Ref<SceneObject> part1Duplicate;
    Ref<SceneObject> part2Duplicate;
    Ref<SceneObject> part3Duplicate;
    Ref<SceneObject> nailgunObject;
    Ref<SceneObject> hintObject;
    std::vector<Ref<SceneObject>> objectsToDeactivate;
    Asset<AudioClip> installSound;
    Asset<AudioClip> craftSound;
    Ref<SceneObject> additionalObject;
    int installedParts = 0;
    Ref<ItemInHand> itemInHand;
    Ref<InventorySystem> inventorySystem;

    /// Fits the held item when it is one of the parts.
    void CheckAndInstallPart();
    void InstallPart(std::string_view partTag);

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    Sequence FinalizeCrafting();
    void PlayAtBench(const Asset<AudioClip>& clip);

    std::array<bool, 3> fitted_{};
    Ref<AudioSource> audioSource_;
};

}  // namespace lk
