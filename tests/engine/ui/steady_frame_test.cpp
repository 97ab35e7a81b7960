// A steady frame of the interface allocates nothing: layout, text, drawing and pointer events.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"
#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(SteadyFrame, TheTestScreenAllocatesNothing) {
    UiWorld w("test_screen.yaml");
    // A finger on the joystick and one dragging the slider, both moving every frame.
    const Vec2 stick = w.Centre("English/Panel/Joystick"), slider = w.Centre("English/Panel/Volume");
    w.Down(0, stick);
    w.Down(1, slider);
    w.Step(10);  // textures, glyphs and buffers grow here
    AllocationCounter counter;
    for (int i = 0; i < 60; ++i) {
        const float t = float(i % 20) / 20;
        w.Move(0, stick + Vec2(40 * t, -30 * t));
        w.Move(1, slider + Vec2(100 * t - 50, 0));
        w.Step();
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_NE(w.Get<Joystick>("English/Panel/Joystick").Direction(), Vec2(0));  // the frames did work
}

}  // namespace
}  // namespace lk::test
