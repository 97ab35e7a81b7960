// The game's item templates and the items interface, as the game scene instances them.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/render.h"
#include "game/items/dynamite_manager.h"
#include "game/settings/localization_manager.h"
#include "game/settings/localized_text.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

// Counts the pixels whose alpha is above 128. Pixels take four bytes with alpha last, so the walk
// starts at byte 3 and goes on by fours: 3, 7, 11. An empty image gives 0.
size_t OpaquePixels(const ImageData& image) {
    size_t n = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        n += image.pixels[i] > 128;
    return n;
}

TEST(ItemTemplates, EveryItemLoadsWithItsNameTagKindPhysicsSoundsAndAnIcon) {
    // The capture has to exist before the world, because loading and the first step happen in the
    // world's constructor. Anything logged there at a level other than Info fails the test with
    // its own text.
    Log::Capture log;
    ItemsWorld w("tests/content/items/all_items.yaml");
    for (const Log::Line& line : log.Lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    enum Kind { kPlain, kScissors, kDynamite, kNailgun };
    struct Case {
        const char* name;
        const char* tag;
        Kind kind;
    };
    // Name and tag are listed apart because they can differ: NailgunBody carries Part1, and Gear1
    // carries Gare1. The name finds the object; the tag is only compared.
    const Case cases[] = {{"Scissors", "Scissors", kScissors},  {"Key", "Key", kPlain},
                          {"RedLever", "RedLever", kPlain},     {"YellowLever", "YellowLever", kPlain},
                          {"BlueLever", "BlueLever", kPlain},   {"Valve1", "Valve1", kPlain},
                          {"Valve2", "Valve2", kPlain},         {"NailgunBody", "Part1", kPlain},
                          {"NailgunMagazine", "Part2", kPlain}, {"NailgunGrip", "Part3", kPlain},
                          {"Gear1", "Gare1", kPlain},           {"Gear2", "Gare2", kPlain},
                          {"Gear3", "Gare3", kPlain},           {"Dynamite", "Untagged", kDynamite},
                          {"Nailgun", "Untagged", kNailgun}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = w.Find(c.name);
        PickupItem& item = w.Item(c.name);
        EXPECT_EQ(object.Tag(), c.tag);
        EXPECT_EQ(w.world.Layers().LayerToName(object.Layer()), "Item");
        // Each flag is compared with the kind, not just checked for true, so a plain item must
        // have all three off and a special one exactly its own.
        EXPECT_EQ(item.isScissors, c.kind == kScissors);
        EXPECT_EQ(item.isDynamite, c.kind == kDynamite);
        EXPECT_EQ(item.isNailgun, c.kind == kNailgun);
        EXPECT_NE(object.GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(object.GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(item.pickupSound);
        EXPECT_TRUE(item.hitGroundSound);
        EXPECT_TRUE(item.pickupMessage);
        EXPECT_NE(glm::dot(item.handPositionOffset, item.handPositionOffset), 0);  // its own pose
        // An icon asked of the renderer: 96 pixels square, clear until a display draws it.
        ASSERT_TRUE(item.GetIcon());
        EXPECT_EQ(item.GetIcon()->image.width, 96);
        EXPECT_EQ(OpaquePixels(item.GetIcon()->image), 0u);
    }
    // A display draws every waiting icon in its next frame: each model fills a good part of its own.
    DisplayOptions options;
    options.headless = true;
    options.width = options.height = 32;
    // Made only after the loop above has seen every icon clear, since the display's first frame
    // fills them.
    std::unique_ptr<Display> display = Display::Create(w.world, options);
    ASSERT_NE(display, nullptr);
    w.Step();
    // The bound is a whole-number division, 9216 / 20 = 460, so an icon needs at least 461 opaque
    // pixels, about a twentieth of its area.
    for (const Case& c : cases)
        EXPECT_GT(OpaquePixels(w.Item(c.name).GetIcon()->image), 96u * 96u / 20) << c.name;
    display.reset();
    PickupItem& dynamite = w.Item("Dynamite");
    EXPECT_TRUE(dynamite.animator && dynamite.fireSound && dynamite.sparkSound && dynamite.throwSound);
    EXPECT_TRUE(dynamite.fireParticles && dynamite.sparkParticles && dynamite.smokeParticles);
    EXPECT_EQ(DynamiteManager::Instance->dynamites.size(), 1u);
}

TEST(ItemTemplates, EveryTextOfTheItemsInterfaceSpeaksBothLanguages) {
    ItemsWorld w("tests/content/items/all_items.yaml");
    // Messages wait hidden; each text is created (and takes the language) when first shown.
    for (SceneObject* message : w.Find("InventoryHUD/Messages").Children())
        message->SetActive(true);
    std::vector<LocalizedText*> texts;
    w.Find("InventoryHUD").GetComponentsInChildren(texts, true);
    // Asserted before the loops, which would pass without checking anything on an empty list.
    ASSERT_EQ(texts.size(), 19u);  // 17 messages and the two button labels
    for (const char* language : {"ru", "en"}) {
        // No step follows the switch, so the new language must reach the shown texts at once. With
        // Russian first and English second, at least one pass is a real change, whichever language
        // was set before.
        LocalizationManager::Instance->SetLanguage(language);
        for (LocalizedText* text : texts) {
            SCOPED_TRACE(text->Object().Path());
            // Two equal texts would let the next check pass even if the language never changed.
            EXPECT_FALSE(text->rusText.empty() || text->engText.empty() || text->rusText == text->engText);
            EXPECT_EQ(text->GetComponent<Text>()->text,
                      std::string(language) == "en" ? text->engText : text->rusText);
        }
    }
}

}  // namespace
}  // namespace lk::test
