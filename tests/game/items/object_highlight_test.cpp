// The hint button: the free first glow, the rewarded gate of the later ones, the modes without
// hints, presses while something runs, a failing ad unit, and what the glow gives back.
#include <gtest/gtest.h>

#include "engine/ads.h"
#include "game/items/object_highlight.h"
#include "tests/game/items/items_world.h"

namespace lk::test {
namespace {

constexpr const char* kRoom = "tests/content/items/hints.yaml";
constexpr int kHighlightLayer = 12;  // content/project.yaml

struct HintRoom {
    explicit HintRoom(int storedMode = 2, const std::function<void(AdFormatScript&)>& rewarded = {})
        : w(kRoom, [&](World& world) {
              world.Preferences().SetInt("GameMode", storedMode);
              if (rewarded)
                  rewarded(world.GetService<AdSdk>().StandIn()->Script().rewarded);
          }) {}

    ItemsWorld w;
    ObjectHighlight& Highlight() { return w.Get<ObjectHighlight>("Hints"); }
    Button& HintButton() { return w.Get<Button>("HintsHUD/HintButton"); }
    MeshRenderer& Renderer(std::string_view path) { return w.Get<MeshRenderer>(path); }
    void Press() { w.Tap(w.Centre("HintsHUD/HintButton")); }
    bool HighlightCameraShown() { return w.Find("Player/HighlightCamera").ActiveSelf(); }
    float TimeScale() { return w.world.GetTime().timeScale; }
};

bool Glows(const MeshRenderer& r) {
    const Material& m = r.GetMaterial();
    return r.RenderLayer() == kHighlightLayer && m.IsKeywordEnabled("_EMISSION") &&
           m.GetColor("_EmissionColor") == ObjectHighlight::kHighlightColor;
}

// Steps until `done` or `seconds` of real time; the ads and their gate run on real time.
bool WaitFor(ItemsWorld& w, const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < int(seconds / kFrame) && !done(); ++i)
        w.Step();
    return done();
}

TEST(ObjectHighlight, TheFirstPressGlowsAtOnceAndTheSecondPaysWithARewardedAd) {
    HintRoom room;
    Log::Capture log;
    room.Press();
    EXPECT_TRUE(Glows(room.Renderer("Crate")));
    EXPECT_TRUE(room.HighlightCameraShown());
    EXPECT_FALSE(room.HintButton().interactable) << "locked while it glows";
    EXPECT_TRUE(room.Highlight().audioSource->IsPlaying()) << "the glow's sound";
    EXPECT_EQ(log.Count("Rewarded ad displayed."), 0u) << "the first hint is free";

    // 10 s of glow, then 2 s of lock.
    room.w.Wait(10.1f);
    EXPECT_FALSE(Glows(room.Renderer("Crate")));
    EXPECT_FALSE(room.HighlightCameraShown());
    EXPECT_FALSE(room.HintButton().interactable);
    room.w.Wait(2);
    EXPECT_TRUE(room.HintButton().interactable);

    // The stand-in's ad (ready since 1.5 s) plays 5 s, pays its reward and is closed; the game
    // stands still meanwhile and the glow starts when it is hidden.
    room.Press();
    EXPECT_EQ(room.Highlight().highlightClickCount, 2);
    ASSERT_TRUE(WaitFor(
        room.w, [&] { return log.Count("Rewarded ad displayed.") == 1; }, 1));
    EXPECT_EQ(room.TimeScale(), 0);
    EXPECT_FALSE(Glows(room.Renderer("Crate")));
    ASSERT_TRUE(WaitFor(
        room.w, [&] { return Glows(room.Renderer("Crate")); }, 6));
    EXPECT_EQ(log.Count("Rewarded ad reward received."), 1u);
    EXPECT_EQ(log.Count("Rewarded ad hidden."), 1u);
    EXPECT_EQ(room.TimeScale(), 1);
    EXPECT_FALSE(room.HintButton().interactable) << "locked while the paid glow lasts";
}

TEST(ObjectHighlight, TheButtonIsOffInHighAndHard) {
    struct Case {
        int mode;
        bool usable;
    };
    // Practice, Easy, Classic, High, Hard, and a value no menu writes (it counts as usable).
    for (const Case c : {Case{0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {7, true}}) {
        HintRoom room(c.mode);
        EXPECT_EQ(room.HintButton().interactable, c.usable) << c.mode;
        room.Press();
        EXPECT_EQ(Glows(room.Renderer("Crate")), c.usable) << c.mode;
        EXPECT_EQ(room.Highlight().highlightClickCount, c.usable ? 1 : 0) << c.mode;
    }
}

TEST(ObjectHighlight, AnAdClosedBeforeItsRewardGivesNoGlow) {
    // Closed 2 s into an ad of 5: no reward.
    HintRoom room(2, [](AdFormatScript& rewarded) { rewarded.closeAfter = 2; });
    room.Press();
    room.w.Wait(12.1f);
    Log::Capture log;
    room.Press();
    ASSERT_TRUE(WaitFor(
        room.w, [&] { return !room.Highlight().IsGateRunning(); }, 4));
    EXPECT_EQ(log.Count("Rewarded ad hidden."), 1u);
    EXPECT_EQ(log.Count("Rewarded ad reward received."), 0u);
    EXPECT_FALSE(Glows(room.Renderer("Crate")));
    EXPECT_FALSE(room.Highlight().isCooldown);
    EXPECT_TRUE(room.HintButton().interactable) << "the player may try again";
    EXPECT_EQ(room.TimeScale(), 1);
}

TEST(ObjectHighlight, PressesDuringTheGlowOrTheGateAreIgnored) {
    HintRoom room;
    Log::Capture log;
    room.Press();
    room.w.Wait(1);
    room.Highlight().ActivateHighlight();  // as a press would, were the button not locked
    EXPECT_EQ(room.Highlight().highlightClickCount, 1) << "a press during the glow is no press";
    room.w.Wait(11.1f);
    room.Press();
    ASSERT_TRUE(room.Highlight().IsGateRunning());
    room.Highlight().ActivateHighlight();
    room.w.Wait(0.1f);
    room.Highlight().ActivateHighlight();
    EXPECT_EQ(room.Highlight().highlightClickCount, 2) << "no second gate";
    ASSERT_TRUE(WaitFor(
        room.w, [&] { return Glows(room.Renderer("Crate")); }, 6));
    EXPECT_EQ(log.Count("Rewarded ad displayed."), 1u);
    EXPECT_FALSE(room.HintButton().interactable);
}

TEST(ObjectHighlight, AFailingAdUnitIsAskedAgainOnceASecondAndTheHintStillComes) {
    // Every rewarded load fails at once. Initialisation ends at 0.5 s and the first load fails
    // then; each failure asks again 1 s later (and a frame or two for the answer), so the 12.1 s
    // of the first glow and its lock see failures at 0.5, 1.5, ... 11.5 s: twelve, or eleven once
    // the frames add up. Asked again at once it would fail every frame, some six hundred times.
    HintRoom room(2, [](AdFormatScript& rewarded) {
        rewarded.loadAfter = 0;
        rewarded.loadFails = true;
    });
    Log::Capture log;
    room.Press();
    room.w.Wait(12.1f);
    const size_t failures = log.Count("Rewarded ad failed to load: NoFill");
    EXPECT_GE(failures, 11u);
    EXPECT_LE(failures, 12u);

    // No ad in time: 0.2 s of settling and five polls of 0.2 s, then the glow anyway. 0.02 as a
    // float lies a hair below 0.02, so each of the six waits may take one frame more.
    room.Press();
    const double pressed = room.w.world.GetTime().unscaledTime;
    ASSERT_TRUE(WaitFor(
        room.w, [&] { return Glows(room.Renderer("Crate")); }, 3));
    const double waited = room.w.world.GetTime().unscaledTime - pressed;
    EXPECT_GE(waited, 1.2 - 1e-4);
    EXPECT_LE(waited, 1.2 + 6 * kFrame + 1e-4);
    EXPECT_EQ(log.Count("Rewarded ad not ready after waiting. Proceeding with highlight."), 1u);
}

TEST(ObjectHighlight, TheGlowGivesBackEveryLayerAndEveryLight) {
    HintRoom room;
    MeshRenderer& crate = room.Renderer("Crate");
    MeshRenderer& bow = room.Renderer("Key/Bow");
    MeshRenderer& lamp = room.Renderer("Lamp");
    MeshRenderer& lateLamp = room.Renderer("LateLamp");
    const int obstacle = room.w.Find("Crate").Layer();
    const int item = room.w.Find("Key").Layer();
    const Color bowColor = bow.GetMaterial().GetColor("_EmissionColor");

    room.Press();
    for (MeshRenderer* r : {&crate, &bow, &lamp, &lateLamp})
        EXPECT_TRUE(Glows(*r)) << r->Object().Name();
    // The colliders stay where taps and sight look for them.
    EXPECT_EQ(room.w.Find("Crate").Layer(), obstacle);
    EXPECT_EQ(room.w.Find("Key").Layer(), item);

    // Meanwhile a lever's lamp lights, and the stick goes off.
    lateLamp.GetMaterial().EnableKeyword("_EMISSION");
    lateLamp.GetMaterial().SetColor("_EmissionColor", {0, 1, 0, 1});
    room.w.world.Destroy(room.w.Find("Dynamite"));
    room.w.Wait(10.1f);

    for (MeshRenderer* r : {&crate, &bow, &lamp, &lateLamp})
        EXPECT_EQ(r->RenderLayerOverride(), MeshRenderer::kObjectLayer) << r->Object().Name();
    EXPECT_EQ(crate.RenderLayer(), obstacle);
    EXPECT_EQ(bow.RenderLayer(), bow.Object().Layer());
    EXPECT_FALSE(crate.GetMaterial().IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(bow.GetMaterial().GetColor("_EmissionColor"), bowColor);
    EXPECT_TRUE(lamp.GetMaterial().IsKeywordEnabled("_EMISSION")) << "a lit lamp stays lit";
    EXPECT_EQ(lamp.GetMaterial().GetColor("_EmissionColor"), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(lateLamp.GetMaterial().IsKeywordEnabled("_EMISSION")) << "lit during the glow";
    EXPECT_EQ(lateLamp.GetMaterial().GetColor("_EmissionColor"), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace lk::test
