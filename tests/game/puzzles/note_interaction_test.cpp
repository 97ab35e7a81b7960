// The notes in their test room (tests/content/puzzles/note_room.yaml): opening and closing by
// taps, what a tap that wanders does, the panel of the language, a knockout and the pause, two
// notes on one ray, dynamite in the hand and the note's reach.
#include <gtest/gtest.h>

#include "game/flow/pause_manager.h"
#include "game/items/item_in_hand.h"
#include "game/items/pickup_item.h"
#include "game/player/house_interactions.h"
#include "game/player/player_movement.h"
#include "game/puzzles/note_interaction.h"
#include "game/settings/localization_manager.h"
#include "tests/game/puzzles/puzzle_room.h"

namespace lk::test {
namespace {

class Notes : public ::testing::Test {
protected:
    Notes() : room_("tests/content/puzzles/note_room.yaml") {
        LocalizationManager::Instance->SetLanguage("en");
        Room().Step();
    }

    PuzzleRoom& Room() { return room_; }
    NoteInteraction& Note(std::string_view name) {
        return Room().Get<NoteInteraction>("Notes/" + std::string(name));
    }
    NoteInteraction& List() { return Note("ShoppingList"); }
    Vec2 OnScreen(std::string_view name) {
        return Room().ScreenPoint(Room().Find("Notes/" + std::string(name)).Position());
    }
    bool Shown(std::string_view path) { return Room().Find(path).ActiveInHierarchy(); }
    // The panel is 1040x960 units of a 1080-high canvas, centred: on the 1280x720 screen it spans
    // x 293..987 and y 40..680. The top left corner lies outside it and off the HUD.
    static constexpr Vec2 kOutside{60, 700};
    static constexpr Vec2 kInside{640, 360};
    void OpenList() {
        Room().Tap(OnScreen("ShoppingList"));
        Room().Wait(0.2f);
        ASSERT_TRUE(List().isNoteOpen);
    }

    PuzzleRoom room_;
};

TEST_F(Notes, ATapOpensTheNoteWithItsPanelAndATapOutsideClosesIt) {
    OpenList();
    EXPECT_TRUE(Shown("Notes/NotesHUD/ShoppingListEn"));
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListRu"));
    EXPECT_FLOAT_EQ(Room().Get<CanvasGroup>("Notes/NotesHUD/ShoppingListEn").alpha, 1)
        << "faded in within 0.1 s";
    EXPECT_FALSE(Room().Get<PlayerMovement>("Player").Enabled());
    EXPECT_FALSE(Shown("HUD/Joystick"));
    EXPECT_TRUE(Room().Get<ItemInHand>("Player").isInteractionActive);
    Room().Tap(kInside);  // reading, scrolling: stays open
    EXPECT_TRUE(List().isNoteOpen);
    Room().Tap(kOutside);
    EXPECT_FALSE(List().isNoteOpen);
    Room().Wait(0.2f);
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListEn"));
    EXPECT_TRUE(Room().Get<PlayerMovement>("Player").Enabled());
    EXPECT_TRUE(Shown("HUD/Joystick"));
    EXPECT_FALSE(Room().Get<ItemInHand>("Player").isInteractionActive);
}

TEST_F(Notes, APressAndALiftMustBothLieOnTheirSide) {
    // Pressed on the note, lifted after turning away: closed.
    const Vec2 note = OnScreen("ShoppingList");
    Room().Down(note);
    Room().Step();
    Room().Up({note.x, 700});
    Room().Step();
    EXPECT_FALSE(List().isNoteOpen);
    OpenList();
    // Pressed inside the panel and lifted outside, or the other way round: open.
    for (auto [from, to] : {std::pair{kInside, kOutside}, std::pair{kOutside, kInside}}) {
        Room().Down(from);
        Room().Step();
        Room().Move(to);
        Room().Step();
        Room().Up(to);
        Room().Step();
        EXPECT_TRUE(List().isNoteOpen);
    }
}

TEST_F(Notes, ThePanelFollowsTheLanguageAndALanguageChangeReopensAtTheTop) {
    LocalizationManager::Instance->SetLanguage("ru");
    OpenList();
    EXPECT_TRUE(Shown("Notes/NotesHUD/ShoppingListRu"));
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListEn"));
    LocalizationManager::Instance->SetLanguage("en");
    Room().Step(2);
    EXPECT_TRUE(Shown("Notes/NotesHUD/ShoppingListRu"))
        << "the old panel stays while the new one waits 0.1 s";
    Room().Wait(0.3f);
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListRu"));
    EXPECT_TRUE(Shown("Notes/NotesHUD/ShoppingListEn"));
    // A page longer than its view, read to the bottom, comes back at its top after a switch.
    Room().Get<Text>("Notes/NotesHUD/ShoppingListRu/Scroll/Viewport/Content").text = std::string(3000, 'x');
    auto& scrollRu = Room().Get<ScrollRect>("Notes/NotesHUD/ShoppingListRu/Scroll");
    LocalizationManager::Instance->SetLanguage("ru");
    Room().Wait(0.3f);
    scrollRu.SetVerticalNormalizedPosition(0);
    Room().Step();
    ASSERT_NEAR(scrollRu.VerticalNormalizedPosition(), 0, 1e-3f);
    LocalizationManager::Instance->SetLanguage("en");
    Room().Wait(0.3f);
    LocalizationManager::Instance->SetLanguage("ru");
    Room().Wait(0.3f);
    EXPECT_NEAR(scrollRu.VerticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(Notes, ALanguageChangeAsTheNoteClosesDoesNotBringItBack) {
    OpenList();
    LocalizationManager::Instance->SetLanguage("ru");
    Room().Tap(kOutside);  // closed within the switch's 0.1 s
    Room().Wait(0.5f);
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListRu"));
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListEn"));
}

TEST_F(Notes, AKnockoutClosesTheNoteAndKeepsTheInterfaceHidden) {
    OpenList();
    SetHouseInteractionsEnabled(Room().world, false);  // what the blow does to the whole house
    EXPECT_FALSE(List().isNoteOpen);
    Room().Wait(0.2f);
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListEn"));
    EXPECT_FALSE(Shown("HUD/Joystick")) << "the knockout's owner gives it back";
    Room().Tap(OnScreen("ShoppingList"));
    EXPECT_FALSE(List().isNoteOpen) << "switched off, it hears no tap";
}

TEST_F(Notes, ThePauseClosesTheNoteAtOnceAndTheInterfaceComesBackWithTheGame) {
    OpenList();
    PauseManager::SignalPause();
    Room().world.GetTime().timeScale = 0;  // as the menu does
    Room().Step();
    EXPECT_FALSE(List().isNoteOpen);
    EXPECT_FALSE(Shown("Notes/NotesHUD/ShoppingListEn")) << "gone at once, though game time stands";
    EXPECT_FALSE(Shown("HUD/Joystick")) << "not under the pause menu";
    Room().world.GetTime().timeScale = 1;
    PauseManager::SignalResume();
    Room().Step();
    EXPECT_TRUE(Shown("HUD/Joystick"));
}

TEST_F(Notes, OfTwoNotesOnOneRayOnlyTheNearerOpens) {
    Room()
        .Find("Notes/Warning")
        .SetPosition(Room().Find("Notes/ShoppingList").Position() + Vec3(0, 0.2, 0.6));
    Room().world.GetService<Physics>().SyncTransforms();
    OpenList();
    EXPECT_FALSE(Note("Warning").isNoteOpen);
    // While one is open, no other answers: the closing tap lands on nothing else either.
    Room().Tap(kOutside);
    EXPECT_FALSE(Note("Warning").isNoteOpen);
}

TEST_F(Notes, DynamiteInTheHandOpensNothing) {
    Room().Get<ItemInHand>("Player").ShowItemInHand(Room().Get<PickupItem>("Dynamite"));
    Room().Tap(OnScreen("ShoppingList"));
    EXPECT_FALSE(List().isNoteOpen);
}

TEST_F(Notes, ANoteOpensThroughAWallWithinReachAndNotBeyond) {
    // A wall between the camera and the note does not hide it: notes read through what lies on
    // the ray. Beyond interactionDistance (2) from the camera the note does not answer.
    auto& wall = Room().world.CreateObject("Wall");
    wall.SetLayer(8);
    wall.AddComponent<BoxCollider>().size = {2, 2, 0.1f};
    wall.SetPosition(Room().Find("Notes/ShoppingList").Position() + Vec3(0, 0, -0.4f));
    Room().world.GetService<Physics>().SyncTransforms();
    OpenList();
    Room().Tap(kOutside);
    const Vec3 camera = Room().MainCamera().Object().Position();
    const Vec3 ahead = glm::normalize(Room().Find("Notes/ShoppingList").Position() - camera);
    Room().Find("Notes/ShoppingList").SetPosition(camera + ahead * 2.3f);
    Room().world.GetService<Physics>().SyncTransforms();
    Room().Wait(0.2f);
    Room().Tap(OnScreen("ShoppingList"));
    EXPECT_FALSE(List().isNoteOpen);
}

}  // namespace
}  // namespace lk::test
