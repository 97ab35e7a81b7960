// The scene-loaded notification and the active scene's short name, for behaviours that survive
// scene loads (the music, the settings).
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

namespace lk::test {
namespace {

WorldOptions TestOptions() {
    WorldOptions o;
    o.contentRoot = LK_SOURCE_DIR "/tests/content/core";
    return o;
}

// Survives every load and notes each notification with what the new scene had done by then.
struct SceneWatcher : Behaviour {
    LK_BEHAVIOUR(SceneWatcher)
public:
    void Awake() override { GetWorld().SceneLoaded().Subscribe(this, &SceneWatcher::OnSceneLoaded); }
    void OnSceneLoaded(const SceneInfo& scene) {
        Journal().push_back("loaded " + scene.name + " as " + scene.path);
        EXPECT_EQ(&scene, &GetWorld().ActiveScene());
    }
};

struct Watched {
    World world{TestOptions()};
    Ref<SceneWatcher> watcher;
    Watched() {
        SceneObject& keep = world.CreateObject("Music");
        world.DontDestroyOnLoad(keep);
        watcher = &keep.AddComponent<SceneWatcher>();
        Journal().clear();
    }
    ~Watched() { Journal().clear(); }
};

TEST(SceneLoaded, CarriesTheShortNameBesideThePath) {
    struct Case {
        const char* load;
        const char* name;
    };
    // A listed name keeps its last part; a file is known by the index's name for it, or by its
    // own name without ".yaml" when the index does not list it.
    const Case cases[] = {
        {"Levels/Pair", "Pair"},
        {"tests/content/core/pair.yaml", "Pair"},
        {"tests/content/core/route_override.yaml", "route_override"},
    };
    for (const Case& c : cases) {
        Watched w;
        std::string error;
        ASSERT_TRUE(w.world.LoadSceneNow(c.load, error)) << error;
        ASSERT_FALSE(Journal().empty()) << c.load;
        EXPECT_EQ(Journal().back(), std::string("loaded ") + c.name + " as " + c.load);
        EXPECT_EQ(w.world.ActiveScene().name, c.name);
        EXPECT_EQ(w.world.ActiveScene().path, c.load);
    }
}

TEST(SceneLoaded, RaisedAfterTheNewScenesCreationAndBeforeItsStart) {
    Watched w;
    std::string error;
    ASSERT_TRUE(w.world.LoadSceneNow("Levels/Pair", error)) << error;
    w.world.Step(1.0f / 60);
    ASSERT_GE(Journal().size(), 6u);
    const std::vector<std::string> expected = {
        "A.Awake+Child", "C.Awake", "A.OnEnable", "C.OnEnable", "loaded Pair as Levels/Pair", "A.Start"};
    EXPECT_EQ(std::vector<std::string>(Journal().begin(), Journal().begin() + 6), expected);
}

// Asks for a scene during its first Update, so the switch comes at the end of that frame.
struct Asker : Behaviour {
    LK_BEHAVIOUR(Asker)
public:
    void Update() override {
        if (!asked)
            GetWorld().LoadScene("tests/content/core/route_override.yaml");
        asked = true;
    }
    bool asked = false;
};

TEST(SceneLoaded, EveryWayOfLoadingNotifiesOnceAndAFailedLoadNotAtAll) {
    Watched w;
    const auto loads = [] {
        return std::count_if(Journal().begin(), Journal().end(),
                             [](const std::string& line) { return line.starts_with("loaded"); });
    };
    w.world.LoadScene("Levels/Pair");  // outside a frame: at once
    EXPECT_EQ(loads(), 1);

    // Asked during a frame, the switch comes at its end.
    w.world.FindByName("A")->AddComponent<Asker>();
    w.world.Step(1.0f / 60);
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(w.world.ActiveScene().name, "route_override");

    // Asynchronous: read in one frame, switched in a later one.
    auto load = w.world.LoadSceneAsync("Levels/Pair");
    for (int i = 0; i < 5 && !load->isDone; ++i)
        w.world.Step(1.0f / 60);
    ASSERT_TRUE(load->isDone);
    EXPECT_EQ(loads(), 3);
    EXPECT_EQ(w.world.ActiveScene().name, "Pair");

    std::string error;
    EXPECT_FALSE(w.world.LoadSceneNow("tests/content/core/no_such_scene.yaml", error));
    EXPECT_EQ(loads(), 3);
    EXPECT_EQ(w.world.ActiveScene().name, "Pair");
}

TEST(SceneLoaded, AListenerDestroyedWithoutUnsubscribingIsSkipped) {
    Watched w;
    w.world.Destroy(w.watcher->Object());
    w.world.Step(1.0f / 60);
    std::string error;
    ASSERT_TRUE(w.world.LoadSceneNow("Levels/Pair", error)) << error;
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "loaded Pair as Levels/Pair"), 0);
    EXPECT_EQ(w.world.SceneLoaded().SubscriberCount(), 0u);
}

}  // namespace
}  // namespace lk::test
