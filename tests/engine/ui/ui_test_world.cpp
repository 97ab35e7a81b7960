/*
 * Runs a world for interface tests: the constructor loads a scene and lays it out, lookups by path
 * throw when nothing matches, and finger events go into the world's input queue. Down, Move and Up
 * only queue, so a Step must follow them. Messages sent to MessageLog gather in one process-wide
 * list.
 */
#include "tests/engine/ui/ui_test_world.h"

#include <stdexcept>

namespace lk::test {

LK_REGISTER_BEHAVIOUR(MessageLog)

std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

bool MessageLog::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    std::string text;
    ArgToString(arg, text);
    Messages().push_back(Object().Name() + "." + std::string(method) + "(" + text + ")");
    return true;
}

namespace {

WorldOptions Options(int width, int height) {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/ui";
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

}  // namespace

UiWorld::UiWorld(const std::string& scene, int width, int height, Vec4 safeArea)
    : world(Options(width, height)), ui(world.GetService<Interface>()) {
    // All zeros means no override: the screen keeps the safe area it already has.
    if (safeArea != Vec4(0))
        world.GetScreen().safeArea = {safeArea.x, safeArea.y, safeArea.z, safeArea.w};
    // The list outlives each world, so it is emptied here, before the load, which keeps messages
    // sent during loading.
    Messages().clear();
    std::string error;
    if (!world.LoadSceneNow("tests/content/ui/" + scene, error))
        throw std::runtime_error(error);
    // Lets Centre be used before the first Step.
    ui.UpdateLayout();
}

SceneObject& UiWorld::Find(std::string_view path) {
    SceneObject* o = world.FindByPath(path);
    if (!o)
        throw std::runtime_error("no object at " + std::string(path));
    return *o;
}

Vec2 UiWorld::Centre(std::string_view path) {
    const ScreenRect& r = Get<RectTransform>(path).WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void UiWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(1.0f / 60);
}

void UiWorld::Down(int finger, Vec2 at) {
    world.GetInput().Queue({InputEvent::Kind::Down, finger, at, {}});
}
void UiWorld::Move(int finger, Vec2 to) {
    world.GetInput().Queue({InputEvent::Kind::Move, finger, to, {}});
}
void UiWorld::Up(int finger, Vec2 at) {
    world.GetInput().Queue({InputEvent::Kind::Up, finger, at, {}});
}

// Steps after each event, so press and release never share a frame.
void UiWorld::Tap(Vec2 at, int finger) {
    Down(finger, at);
    Step();
    Up(finger, at);
    Step();
}

}  // namespace lk::test
