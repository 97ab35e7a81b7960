/*
 * Takes a tagged part out of the player's hand and swaps it for its copy on the bench, then
 * reveals the finished object once all the parts are in. The trigger callbacks lead to
 * CheckAndInstallPart, which filters by tag, and on to InstallPart, which changes the state.
 * FinalizeCrafting runs as a sequence started by the last part. Start must have found the hand
 * before a part can be fitted, while a missing inventory only skips the removal.
 */
#include "game/items/nailgun_crafting_system.h"

#include "game/items/inventory_system.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(NailgunCraftingSystem)

namespace {
constexpr std::array<std::string_view, 3> kPartTags{"Part1", "Part2", "Part3"};
constexpr float kAssemblySeconds = 0.5f;

// The position in `kPartTags` also picks the flag in `fitted_` and the copy, so the three must
// keep one order: "Part2" gives 1, a foreign tag gives -1.
int PartIndex(std::string_view tag) {
    for (size_t i = 0; i < kPartTags.size(); ++i)
        if (kPartTags[i] == tag)
            return int(i);
    return -1;
}
}  // namespace

void NailgunCraftingSystem::Reflect(FieldVisitor& v) {
    v.Editor("part1Duplicate", part1Duplicate);
    v.Editor("part2Duplicate", part2Duplicate);
    v.Editor("part3Duplicate", part3Duplicate);
    v.Editor("nailgunObject", nailgunObject);
    v.Editor("hintObject", hintObject);
    v.Editor("objectsToDeactivate", objectsToDeactivate);
    v.Editor("installSound", installSound);
    v.Editor("craftSound", craftSound);
    v.Editor("additionalObject", additionalObject);
    v.State("installedParts", installedParts);
}

void NailgunCraftingSystem::Awake() {
    audioSource_ = &Object().AddComponent<AudioSource>();
    audioSource_->SetPlayOnAwake(false);
}

// After every creation, so the inventory has claimed its Instance whatever the order of objects.
void NailgunCraftingSystem::Start() {
    itemInHand = GetWorld().FindObjectOfType<ItemInHand>();
    if (!itemInHand)
        Log::Error("ItemInHand не найден в сцене!");
    inventorySystem = InventorySystem::Instance;
    if (!inventorySystem)
        Log::Error("InventorySystem не найден в сцене!");
    const Ref<SceneObject>* copies[] = {&part1Duplicate, &part2Duplicate, &part3Duplicate};
    for (size_t i = 0; i < kPartTags.size(); ++i)
        if (!*copies[i])
            Log::Error("Workbench " + Object().Path() + ": no copy for " + std::string(kPartTags[i]) +
                       "; the part still fits.");
}

void NailgunCraftingSystem::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag("Player"))
        CheckAndInstallPart();
}

// Every physics step while the player stands here: a part taken into the hand meanwhile fits too.
void NailgunCraftingSystem::OnTriggerStay(Collider& other) {
    if (other.Object().CompareTag("Player"))
        CheckAndInstallPart();
}

void NailgunCraftingSystem::CheckAndInstallPart() {
    if (!itemInHand || !itemInHand->currentItem)
        return;
    const std::string& tag = itemInHand->currentItem->Object().Tag();
    if (PartIndex(tag) >= 0)
        InstallPart(tag);
}

void NailgunCraftingSystem::InstallPart(std::string_view partTag) {
    const int index = PartIndex(partTag);
    // The -1 test must come first, since cast to size_t it would index far outside `fitted_`. The
    // flag turns away a second object with the same tag.
    if (index < 0 || fitted_[size_t(index)] || !itemInHand || !itemInHand->currentItem)
        return;
    fitted_[size_t(index)] = true;
    // The reference is taken before the hand is emptied, because `currentItem` no longer leads to
    // the part afterwards.
    PickupItem& part = *itemInHand->currentItem;
    if (inventorySystem)
        inventorySystem->RemoveItem(part);
    part.Use();  // never picked up again, wherever it lies
    part.Object().SetActive(false);
    // False, because the part's object was already switched off above.
    itemInHand->ClearCurrentItem(false);
    const Ref<SceneObject> copies[] = {part1Duplicate, part2Duplicate, part3Duplicate};
    if (copies[index])
        copies[index]->SetActive(true);
    PlayAtBench(installSound);
    ++installedParts;
    // Each flag lets its part count once, so the total reaches 3 a single time and the assembly
    // starts once.
    if (installedParts == int(kPartTags.size()))
        StartSequence(FinalizeCrafting());
}

Sequence NailgunCraftingSystem::FinalizeCrafting() {
    co_await WaitSeconds(kAssemblySeconds);
    for (const Ref<SceneObject>& shown : {nailgunObject, additionalObject})
        if (shown)
            shown->SetActive(true);
    PlayAtBench(craftSound);
    if (hintObject)
        hintObject->SetActive(false);
    for (const Ref<SceneObject>& hidden : objectsToDeactivate)
        if (hidden)
            hidden->SetActive(false);
}

void NailgunCraftingSystem::PlayAtBench(const Asset<AudioClip>& clip) {
    if (clip && audioSource_)
        audioSource_->PlayOneShot(clip);
}

}  // namespace lk
