#pragma once
// A headless world with a scene of interface content, and fingers to poke it with.
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk::test {

/// Every message the MessageLog behaviour received, as "Object.Method(arg)".
std::vector<std::string>& Messages();

/// Writes every message it is sent into Messages(), and accepts them all.
class MessageLog : public Behaviour {
    LK_BEHAVIOUR(MessageLog)
public:
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
};

class UiWorld {
public:
    /// Loads `scene` (a path under tests/content/ui) on a screen of the given size; `safeArea`
    /// (x, y, width, height) defaults to the whole screen.
    explicit UiWorld(const std::string& scene, int width = 1280, int height = 720, Vec4 safeArea = Vec4(0));

    World world;
    Interface& ui;

    SceneObject& Find(std::string_view path);
    template <class T>
    T& Get(std::string_view path) {
        T* t = Find(path).GetComponent<T>();
        if (!t)
            throw std::runtime_error("no such behaviour on " + std::string(path));
        return *t;
    }
    /// The centre of an element's rectangle on screen, as of the last layout.
    Vec2 Centre(std::string_view path);

    void Step(int frames = 1);
    void Down(int finger, Vec2 at);
    void Move(int finger, Vec2 to);
    void Up(int finger, Vec2 at);
    /// Down on one frame, up on the next.
    void Tap(Vec2 at, int finger = 0);
};

}  // namespace lk::test
