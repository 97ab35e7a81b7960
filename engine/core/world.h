#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace lk {

class SequenceScheduler;
class Template;
struct ParsedScene;

/// How a world is set up: the runner fills this from its flags, tests from their fixture.
struct WorldOptions {
    std::string contentRoot = LK_SOURCE_DIR "/content";
    std::string preferencesPath;  // empty: preferences stay in memory
    bool headless = true;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::optional<uint64_t> seed;  // the random draws' seed; unset: the clock's
};

/// The engine-side phases a module can hook into (the behaviours' own phases are fixed).
/// See docs/engine.md for where each runs within the frame.
enum class Phase {
    Input,
    Callbacks,
    FixedSimulation,
    InterfaceEvents,
    Navigation,
    Animation,
    Render,
    FrameEnd
};

/// Engine services (physics, audio, rendering...) live in the world and are made on first use.
class Service {
public:
    virtual ~Service() = default;
};

/// An asynchronous scene load: progress runs 0..0.9 while loading and holds at 0.9 until
/// allowSceneActivation is set, then the switch happens at the end of that frame.
struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string error;
    std::shared_ptr<ParsedScene> parsed;  // the file, read while the load holds
};

/// The active scene: `path` is the name it was loaded by ("Scenes/Bazovaya", or a file path),
/// `name` its short name ("Bazovaya"): the path's last part, or for a file the index's name of it.
struct SceneInfo {
    std::string path;
    std::string name;
};

/// The running game: every scene object, the frame loop, clocks, input, preferences, assets
/// and the engine services. One frame thread; no locks. Objects are destroyed at the end of the
/// frame (phase m) and read as destroyed from the moment it is asked.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;

    // Clocks, input, storage.
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    /// Every draw of the game comes from here, so a seed and an input script replay it.
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    PreferenceStore& Preferences() { return *preferences_; }
    AssetStore& Assets() { return assets_; }
    LayerTable& Layers() { return layers_; }
    const WorldOptions& Options() const { return options_; }
    /// A problem with content/project.yaml found when the world was made ("" when fine).
    const std::string& StartupError() const { return startupError_; }
    SequenceScheduler& Sequences() { return *sequences_; }

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Requests destruction of the object and its subtree at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Behaviour& behaviour);
    /// The object and its children are kept when another scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    bool SurvivesSceneLoad(const SceneObject& object) const;

    /// Instantiates a template under `parent` (null: at the root) at a world pose. References
    /// inside the template point into the copy; the copy keeps the template's root name.
    SceneObject* Instantiate(const Template& templ, SceneObject* parent, Vec3 position, Quat rotation);
    SceneObject* Instantiate(const Template& templ, SceneObject* parent = nullptr);

    // Lookups (live objects only; inactive ones are skipped unless said otherwise).
    std::span<SceneObject* const> Roots() const { return roots_; }
    SceneObject* FindByName(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    /// "Root/Child/Grandchild", active or not.
    SceneObject* FindByPath(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Scenes.
    /// Loads a scene by name (content/scenes.yaml) or by file path; the switch happens at the end
    /// of the frame, or at once when no frame is running. False when the name is unknown.
    bool LoadScene(std::string_view nameOrPath);
    /// Loads now, outside the frame loop; returns false and fills `error` for bad content.
    bool LoadSceneNow(std::string_view nameOrPath, std::string& error);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view nameOrPath);
    const SceneInfo& ActiveScene() const { return scene_; }
    /// Raised once a scene has loaded, after its objects' Awake and OnEnable and before their
    /// Start; behaviours that survive loads (music, settings) learn of the new scene here. Not
    /// raised when a load fails. Subscribe with the behaviour as owner: a destroyed one is skipped.
    Event<const SceneInfo&>& SceneLoaded() { return sceneLoaded_; }

    // The frame.
    /// Runs one frame of `realDelta` seconds in the documented order.
    void Step(float realDelta);
    /// A callback of a platform service, delivered in the callbacks phase of the next frame.
    void Post(std::function<void()> callback);
    /// Engine modules add their work at a phase; called with the phase's delta time.
    void AddPhaseHook(Phase phase, std::function<void(float)> hook);
    /// Asked to quit (by the game or the window); the runner ends after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    template <class T>
    T& GetService();
    template <class T>
    T* FindService() const;

    /// Every behaviour of the world, for systems that scan them (dumps, tests).
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn) const;
    /// Grows whenever a behaviour joins an object or is marked destroyed, so a system that caches
    /// what an object's behaviours do (which hear triggers) can tell when to look again.
    uint64_t BehaviourRevision() const { return behaviourRevision_; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class SceneBuilder;

    void Register(Behaviour& b);
    void OnObjectActivated(SceneObject& object);
    void OnObjectDeactivated(SceneObject& object);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void AwakeBehaviour(Behaviour& b);
    void AwakeTree(SceneObject& root);
    void AwakeTrees(std::span<SceneObject* const> roots);
    void RequestDestroy(SceneObject& object);
    void FinishBehaviour(Behaviour& b);
    void RunStarts();
    void RunFixedSteps();
    void CallPhase(FramePhases phase, const char* what, void (Behaviour::*method)());
    void RunHooks(Phase phase, float dt);
    void FlushDestroys();
    void RemoveTrees(std::span<SceneObject* const> roots);
    void AdvanceAsyncLoads();
    void SwitchSceneIfRequested();
    void ClearScene();
    bool ActivateParsedScene(const ParsedScene& scene, std::string name, std::string& error);
    bool CallSafely(Behaviour& b, const char* what, void (Behaviour::*method)());
    std::vector<Behaviour*>& PhaseList(FramePhases phase);

    WorldOptions options_;
    Time time_;
    Random random_;
    Input input_;
    Screen screen_;
    std::unique_ptr<PreferenceStore> preferences_;
    AssetStore assets_;
    LayerTable layers_;
    std::unique_ptr<SequenceScheduler> sequences_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // owns every object
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;  // every live behaviour, in creation order
    // Per frame phase, the live behaviours whose class overrides it, in creation order: most
    // behaviours have no per-frame work, and a steady frame should not visit them.
    std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<SceneObject*> pendingDestroys_;
    std::vector<Behaviour*> pendingBehaviourDestroys_;
    std::vector<Handle> survivors_;
    std::vector<std::function<void()>> posted_, postedScratch_;
    std::vector<std::function<void(float)>> hooks_[8];
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
    std::shared_ptr<SceneLoad> pendingAsync_;
    SceneInfo scene_;
    Event<const SceneInfo&> sceneLoaded_;
    std::string startupError_;
    uint64_t behaviourRevision_ = 0;
    int buildDepth_ = 0;  // > 0 while a scene or template is being built
    std::string requestedScene_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

template <class T>
T& World::GetService() {
    if (T* s = FindService<T>())
        return *s;
    services_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>(*this));
    return static_cast<T&>(*services_.back().second);
}

template <class T>
T* World::FindService() const {
    for (auto& [type, service] : services_)
        if (type == std::type_index(typeid(T)))
            return static_cast<T*>(service.get());
    return nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Behaviour* b : behaviours_) {
        if (b->IsDestroyed() || (!includeInactive && !b->Object().ActiveInHierarchy()))
            continue;
        if (auto* t = dynamic_cast<T*>(b))
            return t;
    }
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (Behaviour* b : behaviours_) {
        if (b->IsDestroyed() || (!includeInactive && !b->Object().ActiveInHierarchy()))
            continue;
        if (auto* t = dynamic_cast<T*>(b))
            out.push_back(t);
    }
}

}  // namespace lk
