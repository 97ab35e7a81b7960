/*
 * Runs a game world: it owns the object tree, carries behaviours from Awake to OnDestroy, switches
 * scenes and drives each frame in a fixed order. Callbacks may create, disable or destroy things
 * while lists are being walked, so most changes are queued: starts wait for RunStarts, destruction
 * for FlushDestroys, and a scene requested in a frame for SwitchSceneIfRequested. Flags on each
 * behaviour (awoken_, enableCalled_, started_, destroyRequested_) decide which callbacks it may
 * still receive. Step ties this together by running the phases first, then freeing what was
 * destroyed, then switching scenes.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/sequence_scheduler.h"

namespace lk {

// The scheduler keeps to this world's time_ and the log reads the frame number through a pointer
// into it, so time_ must exist before sequences_ is built and the destructor must detach the log
// again.
World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed ? *options_.seed
                            : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())),
      preferences_(std::make_unique<PreferenceStore>(options_.preferencesPath)),
      assets_(options_.contentRoot),
      sequences_(std::make_unique<SequenceScheduler>(time_)) {
    screen_.SetSize(options_.screenWidth, options_.screenHeight);
    Log::SetFrameSource(&time_.frameCount);
    // These are starting capacities, not limits. posted_ and postedScratch_ get the same size
    // because Step swaps them every frame.
    behaviours_.reserve(1024);
    fixedUpdaters_.reserve(256);
    updaters_.reserve(512);
    lateUpdaters_.reserve(128);
    pendingStarts_.reserve(256);
    posted_.reserve(16);
    postedScratch_.reserve(16);
    SceneBuilder::LoadProjectSettings(*this, startupError_);
    input_.SetScreen(&screen_);
    // Bindings from the content come first and the saved preferences are laid over them. Both are
    // skipped once the project settings have failed, so startupError_ keeps the first problem.
    if (startupError_.empty() && input_.Bindings().LoadContent(assets_.FullPath("input.yaml"), startupError_))
        input_.Bindings().ApplyPreferences(*preferences_);
}

// The order matters: objects go while services and preferences still exist, so an OnDestroy can
// use both, and the save comes afterwards so that it includes what OnDestroy wrote.
World::~World() {
    sequences_.reset();  // sequence frames may refer to objects: end them first
    for (SceneObject* root : std::vector<SceneObject*>(roots_))
        RequestDestroy(*root);
    FlushDestroys();
    if (preferences_->HasUnsavedChanges() || preferences_->SaveRequested())
        preferences_->Save();
    // Services go newest first. One that fetches another in its constructor is listed after it,
    // because GetService appends only once construction has finished, so the dependent service is
    // destroyed before the one it uses.
    while (!services_.empty())
        services_.pop_back();
    Log::SetFrameSource(nullptr);
}

// --- objects -----------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    // During a build the flag stays false, and AwakeTrees sets it once the whole tree exists.
    object.awoken_ = buildDepth_ == 0 && object.ActiveInHierarchy();
    return object;
}

void World::Register(Behaviour& b) {
    behaviours_.push_back(&b);
    ++behaviourRevision_;
    // The phases form a bit mask, so a behaviour that overrides both Update and LateUpdate joins
    // both lists, and one that overrides none joins no list and costs nothing per frame.
    const int phases = int(b.OverriddenPhases());
    for (FramePhases phase : {FramePhases::FixedUpdate, FramePhases::Update, FramePhases::LateUpdate})
        if (phases & int(phase))
            PhaseList(phase).push_back(&b);
    // While a scene or template is being built, creation waits until every object and
    // reference exists; otherwise a behaviour added at run time is created at once.
    if (buildDepth_ == 0 && b.object_->ActiveInHierarchy()) {
        AwakeBehaviour(b);
        // The state is read again here because Awake may have disabled the behaviour or
        // deactivated its object.
        if (b.enabled_ && b.object_->ActiveInHierarchy())
            EnableBehaviour(b);
    }
}

void World::AwakeBehaviour(Behaviour& b) {
    if (b.awoken_ || b.destroyRequested_)
        return;
    // Set before the call, so an Awake that leads back here, for example by activating its own
    // object, does not run twice.
    b.awoken_ = true;
    CallSafely(b, "Awake", &Behaviour::Awake);
}

void World::EnableBehaviour(Behaviour& b) {
    if (b.enableCalled_ || b.destroyRequested_)
        return;
    b.enableCalled_ = true;
    CallSafely(b, "OnEnable", &Behaviour::OnEnable);
    // Start is queued at most once. Enabling, disabling and enabling again before the next
    // RunStarts calls OnEnable twice but leaves a single entry in pendingStarts_.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStarts_.push_back(&b);
    }
}

// Unlike EnableBehaviour, this does not check destroyRequested_: FinishBehaviour relies on it to
// deliver OnDisable to a behaviour already marked destroyed. The flag is cleared before the call,
// so a nested disable returns at once.
void World::DisableBehaviour(Behaviour& b) {
    if (!b.enableCalled_)
        return;
    b.enableCalled_ = false;
    CallSafely(b, "OnDisable", &Behaviour::OnDisable);
}

namespace {
// Depth-first over the active part of a subtree.
template <class Fn>
void ForActiveTree(SceneObject& root, Fn fn) {
    // An inactive object hides its whole subtree. Only the object's own switch is tested, so the
    // caller must first check that the ancestors of the starting object are active.
    if (!root.ActiveSelf() || root.IsDestroyed())
        return;
    fn(root);
    for (size_t i = 0; i < root.Children().size(); ++i)
        ForActiveTree(*root.Children()[i], fn);
}
template <class Fn>
void ForTree(SceneObject& root, Fn fn) {
    fn(root);
    // The child list is indexed and its size read on every turn because fn can run OnDisable or
    // OnDestroy, which may add children and move the list's storage.
    for (size_t i = 0; i < root.Children().size(); ++i)
        ForTree(*root.Children()[i], fn);
}
}  // namespace

void World::AwakeTree(SceneObject& root) {
    SceneObject* const one[] = {&root};
    AwakeTrees(one);
}

// Also used when an object is activated again: behaviours already awake pass through the first
// loop untouched and only get OnEnable in the second.
void World::AwakeTrees(std::span<SceneObject* const> roots) {
    // Creation for every behaviour first, then enable, as a loaded scene promises.
    std::vector<Behaviour*> created;
    for (SceneObject* root : roots) {
        // Nothing under an inactive root is created now; OnObjectActivated brings it here when it
        // is switched on.
        if (!root->ActiveInHierarchy())
            continue;
        ForActiveTree(*root, [&](SceneObject& o) {
            o.awoken_ = true;
            for (const auto& b : o.behaviours_)
                created.push_back(b.get());
        });
    }
    for (Behaviour* b : created)
        AwakeBehaviour(*b);
    // Conditions are checked after every Awake has run. If A's Awake deactivates B's object, B
    // still gets its Awake from the loop above but no OnEnable until the object is active again.
    for (Behaviour* b : created)
        if (b->enabled_ && b->awoken_ && b->object_->ActiveInHierarchy())
            EnableBehaviour(*b);
}

void World::OnObjectActivated(SceneObject& object) {
    // Activation while building is ignored, since the finished tree goes through AwakeTrees as a
    // whole.
    if (buildDepth_ > 0)
        return;
    AwakeTree(object);
}

void World::OnObjectDeactivated(SceneObject& object) {
    // Inactive children are visited too, which does no harm: DisableBehaviour returns for a
    // behaviour that is not enabled.
    ForTree(object, [&](SceneObject& o) {
        for (const auto& b : o.behaviours_)
            DisableBehaviour(*b);
    });
}

void World::Destroy(SceneObject& object) {
    RequestDestroy(object);
}

// Marks the whole subtree dead at once, so handles and lookups stop finding it, but queues only
// the top object. Memory and OnDestroy wait for FlushDestroys, which walks down from that object
// again.
void World::RequestDestroy(SceneObject& object) {
    if (object.destroyRequested_)
        return;
    ++behaviourRevision_;
    ForTree(object, [&](SceneObject& o) {
        o.destroyRequested_ = true;
        HandleTable::MarkDead(o.handle_);
        for (const auto& b : o.behaviours_) {
            b->destroyRequested_ = true;
            HandleTable::MarkDead(b->handle_);
            // The scheduler is already gone when the world's destructor requests destruction.
            if (sequences_)
                sequences_->StopAllOf(b->handle_);
        }
    });
    pendingDestroys_.push_back(&object);
}

// Removes one behaviour and leaves its object alive. It has a queue of its own because
// FlushDestroys must also take it out of the object's list of behaviours.
void World::Destroy(Behaviour& b) {
    if (b.destroyRequested_)
        return;
    b.destroyRequested_ = true;
    ++behaviourRevision_;
    HandleTable::MarkDead(b.handle_);
    if (sequences_)
        sequences_->StopAllOf(b.handle_);
    pendingBehaviourDestroys_.push_back(&b);
}

// OnDisable comes before OnDestroy, and a behaviour that never had its Awake gets no OnDestroy.
void World::FinishBehaviour(Behaviour& b) {
    DisableBehaviour(b);
    if (b.awoken_)
        CallSafely(b, "OnDestroy", &Behaviour::OnDestroy);
}

void World::FlushDestroys() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroys_.empty() || !pendingBehaviourDestroys_.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Behaviour*> lone;
        // Swapping empties the member queues, so whatever the callbacks below ask to destroy is
        // collected for the next turn of the loop and these local lists stay fixed.
        objects.swap(pendingDestroys_);
        lone.swap(pendingBehaviourDestroys_);
        for (Behaviour* b : lone)
            FinishBehaviour(*b);
        for (SceneObject* root : objects)
            ForTree(*root, [&](SceneObject& o) {
                for (const auto& b : o.behaviours_)
                    FinishBehaviour(*b);
            });
        // The lists of raw pointers must be swept before anything is freed, because this test
        // reads the behaviour itself. It also drops behaviours marked by an OnDestroy in this
        // pass, which are finished in the next one.
        const auto destroyed = [](Behaviour* b) { return b->destroyRequested_; };
        std::erase_if(behaviours_, destroyed);
        std::erase_if(fixedUpdaters_, destroyed);
        std::erase_if(updaters_, destroyed);
        std::erase_if(lateUpdaters_, destroyed);
        std::erase_if(pendingStarts_, [](Behaviour* b) { return b->destroyRequested_; });
        for (Behaviour* b : lone) {
            auto& list = b->object_->behaviours_;
            std::erase_if(list, [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
        }
        RemoveTrees(objects);
        std::erase_if(survivors_, [](Handle h) { return HandleTable::Resolve(h) == nullptr; });
    }
}

void World::RemoveTrees(std::span<SceneObject* const> roots) {
    // Only these trees go now: an object whose destruction an OnDestroy asked for in this pass is
    // still listed for the next one. Each list is swept once, so a scene of n objects goes in
    // n log n, not one search of the roots per root.
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots)
        ForTree(*root, [&](SceneObject& o) { doomed.push_back(&o); });
    std::sort(doomed.begin(), doomed.end());
    // An object appears twice when both it and one of its ancestors were requested. The sorted,
    // unique list is also what the binary search needs.
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    auto isDoomed = [&](const SceneObject* o) { return std::binary_search(doomed.begin(), doomed.end(), o); };
    std::vector<SceneObject*> parents;
    bool fromRoots = false;
    // Only parents that stay alive need their child lists swept. If child C and its root parent P
    // are both requested, C's parent is doomed and is skipped, while P has no parent and so marks
    // the root list for sweeping.
    for (SceneObject* root : roots) {
        if (!root->parent_)
            fromRoots = true;
        else if (!isDoomed(root->parent_))
            parents.push_back(root->parent_);
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    if (fromRoots)
        std::erase_if(roots_, isDoomed);
    for (SceneObject* parent : parents)
        std::erase_if(parent->children_, isDoomed);
    // Freeing comes last, since the steps above still read parent_ and the child lists of doomed
    // objects.
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) { return isDoomed(o.get()); });
}

// Survival is recorded on the topmost ancestor, so everything under the same root survives with
// the object. ClearScene decides root by root and could not keep a lone child.
void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (!SurvivesSceneLoad(*root))
        survivors_.push_back(root->handle_);
}

bool World::SurvivesSceneLoad(const SceneObject& object) const {
    const SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    return std::find(survivors_.begin(), survivors_.end(), root->handle_) != survivors_.end();
}

SceneObject* World::Instantiate(const Template& templ, SceneObject* parent, Vec3 position, Quat rotation) {
    SceneObject* copy = Instantiate(templ, parent);
    if (copy)
        copy->SetPositionAndRotation(position, rotation);
    return copy;
}

SceneObject* World::Instantiate(const Template& templ, SceneObject* parent) {
    // The builder ends before creation, so what an Awake adds or activates is created at once.
    SceneObject* copy = SceneBuilder(*this).Instantiate(templ, parent);
    if (copy)
        AwakeTree(*copy);
    return copy;
}

// --- lookups -----------------------------------------------------------------------------------

namespace {
// Depth-first, parent before children, and inactive or destroyed subtrees are skipped. The walk
// stops at the first object for which pred returns true.
template <class Pred>
SceneObject* FindInTree(SceneObject& o, Pred pred) {
    if (o.IsDestroyed() || !o.ActiveSelf())
        return nullptr;
    if (pred(o))
        return &o;
    for (SceneObject* c : o.Children())
        if (SceneObject* hit = FindInTree(*c, pred))
            return hit;
    return nullptr;
}
}  // namespace

SceneObject* World::FindByName(std::string_view name) const {
    for (SceneObject* root : roots_)
        if (SceneObject* hit = FindInTree(*root, [&](SceneObject& o) { return o.Name() == name; }))
            return hit;
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (SceneObject* root : roots_)
        if (SceneObject* hit = FindInTree(*root, [&](SceneObject& o) { return o.CompareTag(tag); }))
            return hit;
    return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    for (SceneObject* root : roots_)
        FindInTree(*root, [&](SceneObject& o) {
            if (o.CompareTag(tag))
                out.push_back(&o);
            // Returning false keeps the walk going, so every active object is tested.
            return false;
        });
}

// For "/Canvas/Panel/Button" the leading slash is dropped, "Canvas" is matched against the roots
// and "Panel/Button" is passed to FindChild. Roots may share a name, so when one lacks the child
// the next is tried.
SceneObject* World::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->IsDestroyed() || root->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (SceneObject* hit = root->FindChild(path.substr(slash + 1)))
            return hit;
    }
    return nullptr;
}

// fn must not add behaviours: Register would append to the list being walked and could move its
// storage.
void World::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) const {
    for (Behaviour* b : behaviours_)
        if (!b->destroyRequested_)
            fn(*b);
}

// --- scenes ------------------------------------------------------------------------------------

bool World::LoadScene(std::string_view nameOrPath) {
    std::string file, error;
    if (!SceneBuilder::ResolveScene(*this, nameOrPath, file, error)) {
        Log::Error(error);
        return false;
    }
    if (!inFrame_) {
        if (!LoadSceneNow(nameOrPath, error))
            Log::Error(error);
        return error.empty();
    }
    // Only one name is kept, so the last request made in a frame wins.
    requestedScene_ = std::string(nameOrPath);
    return true;
}

bool World::LoadSceneNow(std::string_view nameOrPath, std::string& error) {
    std::string file;
    if (!SceneBuilder::ResolveScene(*this, nameOrPath, file, error))
        return false;
    // Parsing comes before ClearScene, so a file that cannot be parsed leaves the current scene
    // running.
    auto parsed = SceneBuilder::Parse(*this, file, error);
    if (!parsed)
        return false;
    ClearScene();
    return ActivateParsedScene(*parsed, std::string(nameOrPath), error);
}

bool World::ActivateParsedScene(const ParsedScene& scene, std::string name, std::string& error) {
    std::vector<SceneObject*> roots;
    if (!SceneBuilder(*this).Build(scene, roots, error)) {
        // A failed build may leave some roots behind. They are destroyed and flushed here, so no
        // half-built scene stays in the world.
        for (SceneObject* r : roots)
            RequestDestroy(*r);
        FlushDestroys();
        return false;
    }
    // Set before AwakeTrees, so an Awake that asks for the active scene gets the new one.
    scene_ = {.path = name, .name = SceneBuilder::ShortSceneName(*this, name, scene.file)};
    AwakeTrees(roots);
    sceneLoaded_.Raise(scene_);
    return true;
}

// Only queues the load. The name is checked by the next AdvanceAsyncLoads, so an unknown scene
// shows up as an error on the returned load, not as null.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view nameOrPath) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = std::string(nameOrPath);
    asyncLoads_.push_back(load);
    return load;
}

// Each load takes at least two frames: one call resolves and parses it and sets progress to 0.9,
// and a later call hands it to pendingAsync_ for the switch at the end of that frame. Parsing runs
// on the frame thread.
void World::AdvanceAsyncLoads() {
    for (auto& load : asyncLoads_) {
        if (load->isDone)
            continue;
        if (!load->parsed && load->error.empty()) {
            std::string file;
            if (SceneBuilder::ResolveScene(*this, load->sceneName, file, load->error))
                load->parsed = SceneBuilder::Parse(*this, file, load->error);
            if (!load->error.empty()) {
                Log::Error(load->error);
                load->isDone = true;
                continue;
            }
            load->progress = 0.9f;
            continue;  // activation is a frame later at the earliest, so progress can be shown
        }
        // One load activates per frame, and a plain LoadScene request goes first. Others that are
        // ready stay in the list and are tried again next frame.
        if (load->allowSceneActivation && requestedScene_.empty() && !pendingAsync_)
            pendingAsync_ = load;
    }
    std::erase_if(asyncLoads_, [&](const auto& l) { return l->isDone || l == pendingAsync_; });
}

void World::ClearScene() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_))
        if (!SurvivesSceneLoad(*root))
            RequestDestroy(*root);
    FlushDestroys();
    sequences_->Collect();
}

void World::SwitchSceneIfRequested() {
    std::string error;
    // A parsed asynchronous load goes first. A LoadScene request made later in the same frame
    // stays in requestedScene_ and is served at the end of the next frame.
    if (pendingAsync_) {
        auto load = std::move(pendingAsync_);
        ClearScene();
        if (!ActivateParsedScene(*load->parsed, load->sceneName, error))
            Log::Error(error);
        load->progress = 1;
        load->isDone = true;
        load->parsed.reset();
        return;
    }
    if (requestedScene_.empty())
        return;
    // The request is taken out before loading because the new scene's Awake may call LoadScene
    // itself. inFrame_ is still true then, so that call stores a fresh name for the next frame.
    const std::string name = std::move(requestedScene_);
    requestedScene_.clear();
    if (!LoadSceneNow(name, error))
        Log::Error(error);
}

// --- the frame ---------------------------------------------------------------------------------

void World::Post(std::function<void()> callback) {
    posted_.push_back(std::move(callback));
}

// The enum value is the index into hooks_, whose 8 slots match the 8 phases; a new phase needs a
// larger array.
void World::AddPhaseHook(Phase phase, std::function<void(float)> hook) {
    hooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void World::RunHooks(Phase phase, float dt) {
    auto& hooks = hooks_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) {
        // The try sits inside the loop, so one hook throwing a standard exception does not stop
        // the later ones.
        try {
            hooks[i](dt);
        } catch (const std::exception& e) {
            Log::EngineError(std::string("Engine phase threw: ") + e.what());
        }
    }
}

bool World::CallSafely(Behaviour& b, const char* what, void (Behaviour::*method)()) {
    return lk::CallSafely(b, what, [&] { (b.*method)(); });
}

std::vector<Behaviour*>& World::PhaseList(FramePhases phase) {
    switch (phase) {
        case FramePhases::FixedUpdate:
            return fixedUpdaters_;
        case FramePhases::LateUpdate:
            return lateUpdaters_;
        default:
            return updaters_;
    }
}

void World::CallPhase(FramePhases phase, const char* what, void (Behaviour::*method)()) {
    // Behaviours added during the phase sit behind `count` and wait for the next phase; nothing
    // leaves the list before the end of the frame, so indices stay valid.
    std::vector<Behaviour*>& list = PhaseList(phase);
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour& b = *list[i];
        // Requiring started_ ensures that no phase callback comes before Start. The state is read
        // just before each call, so a behaviour disabled or destroyed by an earlier one in the
        // same phase is skipped.
        if (b.started_ && b.enableCalled_ && !b.destroyRequested_)
            CallSafely(b, what, method);
    }
}

void World::RunStarts() {
    // Starts queued by a Start wait for the next frame. With 3 entries and a Start that adds one,
    // 3 are handled, the first 3 are erased and the new one remains.
    const size_t count = pendingStarts_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour& b = *pendingStarts_[i];
        b.startQueued_ = false;
        // A behaviour switched off before its start gets it when it is next enabled.
        if (b.destroyRequested_ || b.started_ || !b.enableCalled_)
            continue;
        b.started_ = true;
        CallSafely(b, "Start", &Behaviour::Start);
    }
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<long>(count));
}

// Unspent game time carries over between frames. With a 0.02 step, a frame of 0.05 runs 2 steps
// and leaves 0.01; another 0.05 makes 0.06 and runs 3. The step is read once, so a FixedUpdate
// that changes fixedDeltaTime affects the next frame. It must be above zero.
void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    const float frameDelta = time_.deltaTime;
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / step)));
    fixedAccumulator_ += frameDelta;
    int steps = 0;
    time_.inFixedStep = true;
    time_.deltaTime = static_cast<float>(step);
    // The small tolerance keeps a sum that rounding left a hair below a full step from delaying
    // that step by a frame.
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        ++time_.fixedStepCount;
        time_.fixedTime += step;
        CallPhase(FramePhases::FixedUpdate, "FixedUpdate", &Behaviour::FixedUpdate);
        RunHooks(Phase::FixedSimulation, static_cast<float>(step));
        sequences_->ResumeFixedStep();
    }
    // When the step limit is reached, at most one step of backlog is kept and the rest is dropped,
    // so the simulation falls behind game time instead of trying to catch up in later frames.
    if (steps == maxSteps)
        fixedAccumulator_ = std::min(fixedAccumulator_, step);
    time_.inFixedStep = false;
    // Update and the later phases must see the frame's own delta again.
    time_.deltaTime = frameDelta;
}

void World::Step(float realDelta) {
    LK_ASSERT(!inFrame_,
              "World::Step called from inside a frame (a behaviour or hook stepping its own world)");
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    // The limit applies to real time before scaling: a delta of 0.5 with a maximum of 0.1 and a
    // timeScale of 2 gives 0.2 game seconds. The unscaled clocks above keep the full 0.5.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    input_.Sample();  // (a)
    RunHooks(Phase::Input, time_.deltaTime);
    // After the swap, a callback that posts another one adds it to posted_, so it runs next frame
    // and the list being walked does not change.
    postedScratch_.swap(posted_);  // (b)
    for (auto& callback : postedScratch_) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::EngineError(std::string("A platform callback threw: ") + e.what());
        }
    }
    postedScratch_.clear();
    AdvanceAsyncLoads();
    RunHooks(Phase::Callbacks, time_.deltaTime);
    RunStarts();                                                               // (c)
    RunFixedSteps();                                                           // (d)
    CallPhase(FramePhases::Update, "Update", &Behaviour::Update);              // (e)
    RunHooks(Phase::InterfaceEvents, time_.deltaTime);                         // (f)
    sequences_->ResumeFrame();                                                 // (g)
    RunHooks(Phase::Navigation, time_.deltaTime);                              // (h)
    RunHooks(Phase::Animation, time_.deltaTime);                               // (i)
    CallPhase(FramePhases::LateUpdate, "LateUpdate", &Behaviour::LateUpdate);  // (j)
    RunHooks(Phase::Render, time_.deltaTime);                                  // (k)
    sequences_->ResumeEndOfFrame();                                            // (l)
    RunHooks(Phase::FrameEnd, time_.deltaTime);
    // Uses real time, so a timeScale of 0 does not hold back saving.
    preferences_->SaveIfDue(time_.unscaledTime);
    sequences_->Collect();  // (m)
    // Freeing waits until all phases are over, because the phase loops rely on nothing leaving
    // their lists. The scene switch follows, so behaviours of a new scene get Awake now and Start
    // in the next frame.
    FlushDestroys();
    SwitchSceneIfRequested();  // (n)
    // Cleared only after the switch, so a LoadScene from the new scene's callbacks is queued and
    // does not replace the scene while it is still being activated.
    inFrame_ = false;
}

}  // namespace lk
