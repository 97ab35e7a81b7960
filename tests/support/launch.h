#pragma once
// A launch of the game in a headless world, for the tests of the front end and the settings.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core.h"
#include "engine/system_language.h"
#include "engine/ui.h"

namespace lk::test {

/// One launch of the game: a headless world whose preferences live in the given file, so a second
/// launch reads what the first one saved, on a system whose locale the test chooses.
struct Launch {
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Launch(const std::string& preferencesPath, const char* locale = "en_US.UTF-8")
        : world(Options(preferencesPath)) {
        world.GetService<SystemLanguage>().SetLocale(locale);
    }

    static WorldOptions Options(const std::string& preferencesPath) {
        WorldOptions options;
        options.preferencesPath = preferencesPath;
        return options;
    }

    /// Loads a scene by name (content/scenes.yaml) or path; fails the test when it does not load.
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(scene, error)) << error;
    }

    SceneObject& Find(std::string_view path) {
        SceneObject* object = world.FindByPath(path);
        if (!object)
            throw std::logic_error("no object at " + std::string(path));  // gtest reports it
        return *object;
    }

    template <class T>
    T& Get(std::string_view path) {
        T* behaviour = Find(path).GetComponent<T>();
        if (!behaviour)
            throw std::logic_error("no " + std::string(T::kTypeName) + " on " + std::string(path));
        return *behaviour;
    }

    bool Shown(std::string_view path) { return Find(path).ActiveInHierarchy(); }

    /// What the text element at `path` shows.
    const std::string& TextOf(std::string_view path) { return Get<Text>(path).text; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    /// Steps until the active scene is `scene`, at most `limit` frames; the frames it took.
    int StepUntilScene(std::string_view scene, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (world.ActiveScene().path == scene)
                return i;
        }
        return -1;
    }

    /// A finger down on the middle of an element in one frame and up in the next.
    void Tap(std::string_view path) {
        world.GetInput().Queue({InputEvent::Kind::Down, 0, Middle(path), {}});
        Step();
        world.GetInput().Queue({InputEvent::Kind::Up, 0, Middle(path), {}});
        Step();
    }

    Vec2 Middle(std::string_view path) {
        world.GetService<Interface>().UpdateLayout();
        const ScreenRect& r = Get<RectTransform>(path).WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    World world;
};

}  // namespace lk::test
