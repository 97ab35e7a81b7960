// The settings window's widgets: canvas adaptation, tabs, the descriptive dropdown, justified text.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"
#include "game/settings/custom_dropdown.h"
#include "game/settings/dynamic_canvas_scaler.h"
#include "game/settings/justified_text.h"
#include "game/settings/options_manager.h"
#include "game/settings/safe_area_adjuster.h"

namespace lk {
namespace {

// The screen size goes in through the options, so it is in place before any behaviour starts. A
// test that needs a safe area sets it on the finished world, before its first step.
World MakeWorld(int width, int height) {
    WorldOptions options;  // preferences in memory
    options.screenWidth = width;
    options.screenHeight = height;
    return World(options);
}

TEST(DynamicCanvasScaler, TheReferenceHasTheScreensAspectAndIsNeverSmallerThan1080p) {
    struct Case {
        int width, height;
        Vec2 reference;
    } const cases[] = {
        {1440, 1080, {1920, 1440}},  // 4:3 is narrower than 16:9: 1920 wide, 1920 / 1.333 high
        {2340, 1080, {2340, 1080}},  // 19.5:9 is wider: 1080 high, 2.1667 × 1080 wide
        {1920, 1080, {1920, 1080}},
    };
    // A new world per screen size keeps one case's canvas out of the next. At exactly 16:9 the two
    // rules meet: 1920 wide gives 1080 high and 1080 high gives 1920 wide.
    for (const Case& c : cases) {
        World world = MakeWorld(c.width, c.height);
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<DynamicCanvasScaler>();
        // The adaptation happens within the first step. The half-unit tolerance below leaves room
        // for rounding in the aspect division.
        world.Step(1 / 60.0f);
        EXPECT_NEAR(scaler.referenceResolution.x, c.reference.x, 0.5f) << c.width;
        EXPECT_NEAR(scaler.referenceResolution.y, c.reference.y, 0.5f) << c.width;
    }
}

TEST(SafeAreaAdjuster, ThePanelsAnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    // A tall phone with a notch on the left and a rounded bottom: 2340×1080 with 120 px cut off
    // the left and 40 px off the bottom; 2100 px of width are safe.
    World world = MakeWorld(2340, 1080);
    // The rectangle is x, y, width, height, with y counted from the bottom edge. It is set before
    // the step because the adjuster first runs there.
    world.GetScreen().safeArea = {120, 40, 2100, 1040};
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = world.CreateObject("Panel", &canvas);
    RectTransform& rect = panel.AddComponent<RectTransform>();
    panel.AddComponent<SafeAreaAdjuster>();
    world.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 120.0f / 2340);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 40.0f / 1080);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 2220.0f / 2340);  // 120 + 2100
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1.0f);            // 40 + 1040 = 1080
}

// Ten units per character: widths are easy to work out by hand.
float TenPerCharacter(const std::string& line) {
    // size() counts bytes, so the widths hold for plain ASCII texts like those below. A space
    // measures 10 here as well, while the extra spaces are worked out from the font size of 5.
    return 10.0f * float(line.size());
}

TEST(JustifiedText, SpreadsFullLinesButNotTheLastOrASingleWord) {
    // Width 100, font size 5. "aaa bbb ccc" is 110 wide: too wide, so "aaa bbb" (70) is a line
    // of two words with (100 − 70) / 1 / 5 = 6 extra spaces; "ccc" ends the paragraph unspread.
    EXPECT_EQ(JustifyParagraphs("aaa bbb ccc", 100, 5, TenPerCharacter), "aaa       bbb\nccc\n");
    // A line that holds one word is appended as it is; each paragraph starts afresh.
    EXPECT_EQ(JustifyParagraphs("abcdefgh ij\nxy", 100, 5, TenPerCharacter), "abcdefgh\nij\nxy\n");
    // Three words share the spare width: "ab cd efg" is 90 wide, (100 − 90) / 2 / 5 = 1 extra per gap.
    EXPECT_EQ(JustifyParagraphs("ab cd efg hij", 100, 5, TenPerCharacter), "ab  cd  efg\nhij\n");
}

TEST(JustifiedText, AWordWiderThanTheRectangleStandsAloneWithoutAnEmptyLineBeforeIt) {
    // Fifteen letters are 150 wide against 100. The word is the first on its line, so there is
    // nothing to end before it and no empty line may appear.
    EXPECT_EQ(JustifyParagraphs("abcdefghijklmno pq", 100, 5, TenPerCharacter), "abcdefghijklmno\npq\n");
    // Here "ab" is already waiting on the line: with the long word it would be 20 + 10 + 150 = 180
    // wide. It is ended first, unspread because it is a single word.
    EXPECT_EQ(JustifyParagraphs("ab abcdefghijklmno", 100, 5, TenPerCharacter), "ab\nabcdefghijklmno\n");
}

// A window with two tabs, stepped once so that a test begins with the settings page open. The
// pointers refer to objects living in the world member, so they are valid only as long as the
// fixture is.
struct TabsWindow {
    TabsWindow() : world(MakeWorld(1280, 720)) {
        SceneObject& root = world.CreateObject("Window");
        root.AddComponent<Canvas>();
        click = &root.AddComponent<AudioSource>();
        std::string error;
        click->SetClip(world.Assets().Load<AudioClip>("sounds/ui_click.yaml", error));
        settingsPage = &world.CreateObject("SettingsPage", &root);
        informationPage = &world.CreateObject("InformationPage", &root);
        settingsTab = &world.CreateObject("SettingsTab", &root).AddComponent<Button>();
        settingsTabImage = &settingsTab->Object().AddComponent<Image>();
        informationTab = &world.CreateObject("InformationTab", &root).AddComponent<Button>();
        informationTabImage = &informationTab->Object().AddComponent<Image>();
        // The manager's references are filled in before the step below, because its start opens
        // the first tab and needs the pages, buttons and backgrounds by then.
        options = &root.AddComponent<OptionsManager>();
        options->settingsButton = settingsTab;
        options->informationButton = informationTab;
        options->buttonClickSound = click;
        // Each page is in both lists of its own tab, so a switch can show it when its tab opens
        // and hide it when the other one does.
        options->settingsUIElementsToEnable = options->settingsUIElementsToDisable = {settingsPage};
        options->informationUIElementsToEnable = options->informationUIElementsToDisable = {informationPage};
        options->settingsButtonBackground = settingsTabImage;
        options->informationButtonBackground = informationTabImage;
        world.Step(1 / 60.0f);
    }

    World world;
    AudioSource* click;
    SceneObject* settingsPage;
    SceneObject* informationPage;
    Button* settingsTab;
    Image* settingsTabImage;
    Button* informationTab;
    Image* informationTabImage;
    OptionsManager* options;
};

TEST(OptionsManager, ATabButtonSwitchesPagesAndPaintsBothButtons) {
    TabsWindow window;
    // Colours are compared with the manager's own fields rather than with literals, so a change of
    // the default palette does not break the test.
    const ButtonColors& colors = window.options->settingsButtonColors;
    EXPECT_TRUE(window.settingsPage->ActiveSelf());
    EXPECT_FALSE(window.informationPage->ActiveSelf());
    EXPECT_EQ(window.settingsTabImage->color, colors.backgroundActiveColor);

    // Raising the event runs the button's listeners directly, without touch input or a step, so
    // the pages and colours must have changed by the time it returns.
    window.informationTab->onClick.Raise();
    EXPECT_FALSE(window.settingsPage->ActiveSelf());
    EXPECT_TRUE(window.informationPage->ActiveSelf());
    EXPECT_EQ(window.options->currentActiveTab, OptionsManager::ActiveTab::Information);
    EXPECT_EQ(window.settingsTabImage->color, colors.backgroundInactiveColor);
    EXPECT_EQ(window.informationTabImage->color,
              window.options->informationButtonColors.backgroundActiveColor);
}

TEST(OptionsManager, TheActiveTabsButtonOnlyClicks) {
    TabsWindow window;
    window.settingsPage->SetActive(false);  // were the tab switched again, this would show
    // Blue is a marker: a repaint of the buttons would replace it with a colour of the manager's.
    window.settingsTabImage->color = Color{0, 0, 1, 1};
    window.settingsTab->onClick.Raise();
    // The click shows that the press did reach the manager, so the unchanged page and colour below
    // mean it was handled and not lost.
    EXPECT_TRUE(window.click->IsPlaying());
    EXPECT_FALSE(window.settingsPage->ActiveSelf());
    EXPECT_EQ(window.settingsTabImage->color, (Color{0, 0, 1, 1}));
}

TEST(CustomDropdown, ChoosingAnItemShowsItsDescriptionOnlyPaintsTheCaptionAndCloses) {
    World world = MakeWorld(1280, 720);
    SceneObject& root = world.CreateObject("Topics");
    root.AddComponent<Canvas>();
    SceneObject& panel = world.CreateObject("List", &root);
    Text& caption = world.CreateObject("Caption", &root).AddComponent<Text>();
    Image& image = caption.Object().AddComponent<Image>();
    CustomDropdown& dropdown = root.AddComponent<CustomDropdown>();
    dropdown.mainLabel = &caption;
    dropdown.dropdownImage = &image;
    dropdown.dropdownPanel = &panel;
    // Colours grow with the index, red for the background and green for the text, so a wrong item
    // or two swapped colours would fail the checks. Item 2 gets 0.1f * 2, which is exactly 0.2f,
    // so comparing with == is sound.
    for (int i = 0; i < 3; ++i) {
        SceneObject& itemObject = world.CreateObject("Item" + std::to_string(i), &panel);
        DropdownItem& item = itemObject.AddComponent<DropdownItem>();
        item.toggle = &itemObject.AddComponent<Toggle>();
        item.itemLabel = &itemObject.AddComponent<Text>();
        item.itemLabel->text = "Topic " + std::to_string(i);
        item.mainBackgroundColor = Color{0.1f * float(i), 0, 0, 1};
        item.mainTextColor = Color{0, 0.1f * float(i), 0, 1};
        dropdown.items.push_back(&item);
        // Items and descriptions are matched by index, so both lists are filled in the same pass.
        // The descriptions are children of the root, not of the list panel, so closing the list
        // does not take the chosen one out of view with it.
        dropdown.descriptions.push_back(&world.CreateObject("Description" + std::to_string(i), &root));
    }
    // The dropdown's start runs in this step, after its lists are complete, and hides the
    // descriptions, which were created active.
    world.Step(1 / 60.0f);
    EXPECT_TRUE(panel.ActiveSelf());  // shown on start by default
    for (const auto& description : dropdown.descriptions)
        EXPECT_FALSE(description->ActiveSelf());

    // Turning the toggle on stands for the player's choice. The caption, colours, description and
    // panel are all updated within this call, as no step follows.
    dropdown.items[2]->toggle->SetIsOn(true);
    EXPECT_EQ(caption.text, "Topic 2");
    EXPECT_EQ(caption.color, (Color{0, 0.2f, 0, 1}));
    EXPECT_EQ(image.color, (Color{0.2f, 0, 0, 1}));
    EXPECT_FALSE(dropdown.descriptions[0]->ActiveSelf());
    EXPECT_FALSE(dropdown.descriptions[1]->ActiveSelf());
    EXPECT_TRUE(dropdown.descriptions[2]->ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace lk
