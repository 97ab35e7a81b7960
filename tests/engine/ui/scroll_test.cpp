// The scroll view under a finger.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace lk::test {
namespace {

class Scroll : public ::testing::Test {
protected:
    ScrollRect& view() { return w.Get<ScrollRect>("Canvas/Scroll"); }
    // Drags a finger from `from` by `by`, in `steps` moves, then lifts it.
    void Drag(Vec2 from, Vec2 by, int steps = 4) {
        w.Down(0, from);
        w.Step();
        for (int i = 1; i <= steps; ++i) {
            w.Move(0, from + by * float(i) / float(steps));
            w.Step();
        }
        w.Up(0, from + by);
        w.Step();
    }
    UiWorld w{"scroll.yaml"};
};

TEST_F(Scroll, DraggingMovesTheContentWithinItsBounds) {
    // The content's top starts at the viewport's top: 400 units of it hide below, position 1.
    EXPECT_FLOAT_EQ(view().VerticalNormalizedPosition(), 1);
    Drag({640, 300}, {0, 100});
    EXPECT_FLOAT_EQ(w.Get<RectTransform>("Canvas/Scroll/Viewport/Content").anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(view().VerticalNormalizedPosition(), 0.75f);  // (400 - 100) / 400
    // Clamped: the content's bottom stops at the viewport's bottom.
    Drag({640, 300}, {0, 1000});
    EXPECT_FLOAT_EQ(view().VerticalNormalizedPosition(), 0);
    Drag({640, 300}, {0, -2000});
    EXPECT_FLOAT_EQ(view().VerticalNormalizedPosition(), 1);
    // Sideways it does not move at all.
    Drag({640, 300}, {150, 0});
    EXPECT_FLOAT_EQ(w.Get<RectTransform>("Canvas/Scroll/Viewport/Content").anchoredPosition.x, 0);
}

TEST_F(Scroll, ADragTakesThePressAwayFromAButtonATapDoesNot) {
    const Vec2 row{640, 435};  // the row covers y = 410..460
    Drag(row, {0, 0}, 1);      // no movement: a tap
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Log.Row()"}));
    Messages().clear();
    Drag(row, {0, 30});  // four moves of 7.5 px
    EXPECT_TRUE(Messages().empty());
    // The first move stays under the 10 px drag threshold and only decides that this is a drag;
    // the three after it move the content.
    EXPECT_FLOAT_EQ(view().VerticalNormalizedPosition(), (400.0f - 22.5f) / 400);
}

TEST_F(Scroll, SettingThePositionAndGlidingAfterAFlick) {
    view().SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(w.Get<RectTransform>("Canvas/Scroll/Viewport/Content").anchoredPosition.y, 200);
    view().SetVerticalNormalizedPosition(1);
    view().inertia = true;
    Drag({640, 300}, {0, 80});
    const float released = view().VerticalNormalizedPosition();
    w.Step();
    const float next = view().VerticalNormalizedPosition();
    EXPECT_LT(next, released);  // it glides on upwards
    w.Step(600);
    EXPECT_EQ(view().Velocity(), Vec2(0));  // and comes to rest
    EXPECT_GE(view().VerticalNormalizedPosition(), 0);
}

TEST_F(Scroll, ElasticContentSpringsBack) {
    view().movementType = MovementType::Elastic;
    Drag({640, 300}, {0, -100});  // pulled down past its top
    const float pulled = w.Get<RectTransform>("Canvas/Scroll/Viewport/Content").anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);  // the overshoot follows the finger less than one to one
    w.Step(60);
    EXPECT_NEAR(w.Get<RectTransform>("Canvas/Scroll/Viewport/Content").anchoredPosition.y, 0, 0.5f);
}

}  // namespace
}  // namespace lk::test
