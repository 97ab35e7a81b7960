// The event system's hit tests: what lies under a point, front to back.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

std::vector<std::string> NamesAt(UiWorld& w, Vec2 point) {
    std::vector<RaycastResult> hits;
    w.ui.RaycastAll(point, hits);
    std::vector<std::string> names;
    for (const RaycastResult& r : hits)
        names.push_back(r.object->Name());
    return names;
}

TEST(HitTest, CanvasesBySortOrderNestedCanvasesAndHierarchy) {
    UiWorld w("hit_order.yaml");
    // At the centre: the popup sorts at 10 on its own; High at 5; the plain nested canvas sorts
    // with Low (0) and comes after LowPanel in Low's hierarchy.
    EXPECT_EQ(NamesAt(w, {640, 360}),
              (std::vector<std::string>{"PopupBox", "HighBox", "PlainBox", "LowPanel"}));
    // 120 px right of the centre: outside the 100 and 200 boxes, inside the 300 one.
    EXPECT_EQ(NamesAt(w, {760, 360}), (std::vector<std::string>{"PlainBox", "LowPanel"}));
    // The sort order can change between frames.
    w.Get<Canvas>("High").sortingOrder = 20;
    w.ui.UpdateLayout();
    EXPECT_EQ(NamesAt(w, {640, 360}).front(), "HighBox");
    // A switched-off canvas, or a deactivated subtree, is not there.
    w.Get<Canvas>("High").SetEnabled(false);
    w.Find("Low/Popup").SetActive(false);
    w.ui.UpdateLayout();
    EXPECT_EQ(NamesAt(w, {640, 360}), (std::vector<std::string>{"PlainBox", "LowPanel"}));
}

TEST(HitTest, GroupsTargetsAndMasks) {
    UiWorld w("hit_groups.yaml");
    struct Case {
        const char* what;
        Vec2 point;
        const char* top;
    };
    const Case cases[] = {
        {"a group that does not block lets the touch through", {100, 360}, "Under"},
        {"a group that is not interactable still blocks", {300, 360}, "SolidBox"},
        {"a graphic that is no hit target", {500, 360}, "Under"},
        {"a group that ignores its parents blocks again", {700, 360}, "InnerBox"},
        {"inside the mask", {900, 360}, "Big"},
        {"outside the mask, inside its content", {900, 500}, "Under"},
    };
    for (const Case& c : cases) {
        const auto names = NamesAt(w, c.point);
        ASSERT_FALSE(names.empty()) << c.what;
        EXPECT_EQ(names.front(), c.top) << c.what;
    }
    EXPECT_TRUE(w.ui.IsPointerOverInterface(Vec2(100, 360)));
    // Without the full-screen image nothing is under a bare spot.
    w.Find("Canvas/Under").SetActive(false);
    w.ui.UpdateLayout();
    EXPECT_FALSE(w.ui.IsPointerOverInterface(Vec2(100, 360)));
    EXPECT_FALSE(w.ui.IsPointerOverInterface(Vec2(900, 500)));
    EXPECT_TRUE(w.ui.IsPointerOverInterface(Vec2(300, 360)));
}

TEST(HitTest, FingersAreOverTheInterfaceWhereTheyTouch) {
    UiWorld w("hit_groups.yaml");
    w.Find("Canvas/Under").SetActive(false);
    w.Down(3, {300, 360});
    w.Down(4, {100, 360});
    w.Step();
    EXPECT_TRUE(w.ui.IsPointerOverInterface(3));
    EXPECT_FALSE(w.ui.IsPointerOverInterface(4));
    EXPECT_FALSE(w.ui.IsPointerOverInterface(5));  // no such finger
}

}  // namespace
}  // namespace lk::test
