/*
 * Plays an animation controller on a scene object. Build makes the state machine, the pose buffers
 * and the behaviour copies for the controller in `controller.data`; Restart then finds the
 * children to animate and puts the machine back to its start, so a Build must be followed by a
 * Restart before the first step. In each animation phase Advance steps the machine and writes the
 * pose and root motion, after which DispatchEvents and DispatchHooks hand out what the steps
 * queued. Evaluate runs Advance alone, leaving those queues for the phase. A null machine_ means
 * there is nothing to play.
 */
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/animation.h"
#include "engine/animation/pose.h"
#include "engine/animation/state_machine.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Animator)

namespace {
// Registered beside the Animator so that whatever links the behaviour can load its content.
[[maybe_unused]] const bool kLoadersRegistered = [] {
    // The typed pointer converts to shared_ptr<void> but still destroys its object as the type it
    // was made with; a null result stays null, with `error` set by the loader.
    AssetStore::RegisterLoader<AnimationClip>(
        [](AssetStore& store, const std::string& path, std::string& error) -> std::shared_ptr<void> {
            return LoadAnimationClip(store, path, error);
        });
    AssetStore::RegisterLoader<AnimationController>(
        [](AssetStore& store, const std::string& path, std::string& error) -> std::shared_ptr<void> {
            return LoadAnimationController(store, path, error);
        });
    return true;
}();

// The object keeps its rotation normalised, which moves the last bits: closer than this is the
// same pose (a millionth of a radian), not a change to write.
bool SameRotation(Quat a, Quat b) {
    const Quat d = a - b;
    return std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z), std::abs(d.w)}) <= 1e-6f;
}

}  // namespace

// Defined here because the unique_ptr members need the complete anim types, which the header only
// declares.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(FieldVisitor& visitor) {
    visitor.Editor("controller", controller);
    visitor.Editor("applyRootMotion", applyRootMotion);
    visitor.Editor("speed", speed);
    visitor.Editor("updateMode", Choice(updateMode, kAnimatorUpdateModeNames));
    // What each layer plays at this moment, so a dump shows it: never loaded.
    std::vector<std::string> states;
    std::vector<float> normalizedTimes;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const AnimatorStateInfo state = GetCurrentStateInfo(layer);
        states.emplace_back(state.name);
        normalizedTimes.push_back(state.normalizedTime);
    }
    visitor.State("states", states);
    visitor.State("normalizedTimes", normalizedTimes);
}

void Animator::Awake() {
    Build();
}

void Animator::OnEnable() {
    // `controller.data` may have been assigned directly since Awake. A controller that Build
    // refused leaves built_ null, so it is tried again each time the Animator is switched on.
    if (built_ != controller.data)
        Build();
    Restart();
    GetWorld().GetService<Animation>().Register(*this);
}

void Animator::OnDisable() {
    if (Animation* animation = GetWorld().FindService<Animation>())
        animation->Unregister(*this);
}

void Animator::SetController(std::shared_ptr<AnimationController> newController) {
    // The old path would name a different controller from the one now in `data`.
    controller.path.clear();
    controller.data = std::move(newController);
    Build();
    // While switched off only the build is done; OnEnable does the restart later.
    if (IsActiveAndEnabled())
        Restart();
}

// --- building ------------------------------------------------------------------------------------

void Animator::Build() {
    built_ = controller.data;
    machine_.reset();
    stateBehaviours_.clear();
    stateFirstBehaviour_.clear();
    layerFirstState_.clear();
    // The pose buffers, bindings and queues may still hold the previous controller's contents
    // here, so code that uses them has to test machine_ first.
    if (!built_)
        return;
    // Prepare fills the state and transition indices and the binding paths; without it the indices
    // are still -1.
    if (!built_->IsPrepared()) {
        Log::Error(Format("Animator on '{0}': its controller was never prepared", Object().Path()));
        built_.reset();
        return;
    }
    machine_ = std::make_unique<anim::StateMachine>(*built_);
    pose_ = std::make_unique<anim::PoseBuffers>();
    pose_->Resize(built_->bindingPaths.size());
    bindings_.assign(built_->bindingPaths.size(), {});
    // Flattens the behaviours of all layers into one list with two index tables. With two states
    // holding 1 and 2 behaviours on layer 0, and one state holding none on layer 1,
    // layerFirstState_ is {0, 2} and stateFirstBehaviour_ is {0, 1, 3, 3}. The last entry is the
    // end that RunHook reads for the final state.
    for (const AnimatorLayer& layer : built_->layers) {
        layerFirstState_.push_back(int(stateFirstBehaviour_.size()));
        for (const AnimatorState& state : layer.states) {
            stateFirstBehaviour_.push_back(uint32_t(stateBehaviours_.size()));
            for (const auto& prototype : state.behaviours)
                stateBehaviours_.push_back(prototype->Clone());
        }
    }
    stateFirstBehaviour_.push_back(uint32_t(stateBehaviours_.size()));
    dispatch_ = std::make_unique<anim::DispatchQueues>();
    // Drain swaps these buffers with the machine's, so both need the same capacity for the frame
    // to go on without allocating.
    dispatch_->events.reserve(machine_->Events().capacity());
    dispatch_->hooks.reserve(machine_->Hooks().capacity());
}

void Animator::Restart() {
    if (!machine_)
        return;
    // Tells a Drain under way that the rest of its items belong to the run before.
    ++restarts_;
    ResolveBindings();
    machine_->Restart();
}

// Takes each child's present transform and active flag as its rest pose. After switching off and
// on, that is whatever the last run or game code left there, not the pose the object was loaded
// with. A missing child leaves a null binding, which ApplyPose skips.
void Animator::ResolveBindings() {
    SceneObject& root = Object();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const std::string& path = built_->bindingPaths[i];
        SceneObject* o = root.FindChild(path);
        bindings_[i] = o;
        if (o)
            pose_->rest[i] = {o->LocalPosition(), o->LocalRotation(), o->LocalScale(), o->ActiveSelf(), 0};
        else if (FirstWarning("path", path))
            Log::Warning(Format("Animator on '{0}': no child '{1}' to animate", root.Path(), path));
    }
}

// --- the frame -----------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!machine_)
        return;
    // Speed 2 turns a frame of 0.02 s into a step of 0.04 s; a negative speed gives a step of 0,
    // so the machine is not run backwards.
    machine_->Step(deltaTime * std::max(speed, 0.0f));
    // The pose goes first because a track with an empty path writes the object itself; root motion
    // is then added to that result.
    ApplyPose();
    if (applyRootMotion)
        ApplyRootMotion();
}

void Animator::Evaluate(float deltaTime) {
    if (IsActiveAndEnabled())
        Advance(std::max(deltaTime, 0.0f));
}

void Animator::ApplyPose() {
    anim::EvaluatePose(*machine_, *pose_);
    // Only real changes are written: a transform set every frame would read as a teleport to
    // the systems that mirror transforms.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        SceneObject* o = bindings_[i].Get();
        const anim::BindingPose& p = pose_->result[i];
        if (!o)
            continue;
        // A channel without its bit is not animated in this pose, so the value that game code gave
        // it stays.
        if ((p.channels & anim::kPosition) && p.position != o->LocalPosition())
            o->SetLocalPosition(p.position);
        if ((p.channels & anim::kRotation) && !SameRotation(p.rotation, o->LocalRotation()))
            o->SetLocalRotation(p.rotation);
        if ((p.channels & anim::kScale) && p.scale != o->LocalScale())
            o->SetLocalScale(p.scale);
        if ((p.channels & anim::kActive) && p.active != o->ActiveSelf())
            o->SetActive(p.active);
    }
}

void Animator::ApplyRootMotion() {
    const anim::RootDelta& delta = machine_->LastRootMotion();
    if (delta.position == Vec3(0) && delta.rotation == Quat(1, 0, 0, 0))
        return;
    SceneObject& root = Object();
    // The delta is in the object's own frame. Turned 90 degrees about y, an object with a delta of
    // (0, 0, 1) moves along x. The rotation is read once, before the write, so the move follows
    // the old facing and the turn comes after it.
    const Quat rotation = root.Rotation();
    root.SetPositionAndRotation(root.Position() + rotation * delta.position, rotation * delta.rotation);
}

template <class Fn>
void Animator::CallSafely(const char* what, Fn&& fn) {
    // One faulty handler must not stop the rest of the animation phase.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::EngineError(Format("Exception in {0} on '{1}': {2}", what, Object().Path(), e.what()));
    }
}

template <class Item, class Fn>
void Animator::Drain(std::vector<Item>& queue, std::vector<Item>& taken, Fn&& fn) {
    if (!IsActiveAndEnabled())
        return;
    // Taken out first: a handler may queue more (for the next frame) or switch the Animator off
    // and on, which restarts it and makes the rest of what was taken stale.
    taken.swap(queue);
    const uint64_t run = restarts_;
    for (const Item& item : taken) {
        // An Animator switched off and on again within a handler looks enabled here; only the
        // changed restart count gives it away.
        if (!IsActiveAndEnabled() || restarts_ != run)
            break;
        fn(item);
    }
    // Clearing keeps the capacity, and the next swap hands this empty buffer back to the machine.
    taken.clear();
}

void Animator::DispatchEvents() {
    if (machine_)
        Drain(machine_->Events(), dispatch_->events,
              [&](const anim::PassedEvent& e) { SendEvent(*e.event, *e.clip); });
}

void Animator::SendEvent(const ClipEvent& event, const AnimationClip& clip) {
    SceneObject& o = Object();
    bool handled = false;
    // By index: a handler may add behaviours to the object.
    for (size_t i = 0; i < o.Behaviours().size(); ++i) {
        Behaviour& b = *o.Behaviours()[i];
        // ReceiveMessage stands to the left of `||` so that every behaviour gets the event; the
        // other way round, the first one to handle it would stop the rest from being called.
        if (!b.IsDestroyed())
            CallSafely("a clip event",
                       [&] { handled = b.ReceiveMessage(event.method, event.argument) || handled; });
    }
    if (!handled && FirstWarning("method", event.method))
        Log::Warning(
            Format("Animator on '{0}': no behaviour has the method '{1}' that clip '{2}' calls at {3} s",
                   o.Path(), event.method, clip.name, event.time));
}

void Animator::DispatchHooks() {
    if (machine_)
        Drain(machine_->Hooks(), dispatch_->hooks, [&](const anim::StateHook& h) { RunHook(h); });
}

void Animator::RunHook(const anim::StateHook& h) {
    // The time comes from the hook, not from the machine, which Evaluate may have stepped again
    // since the hook was queued.
    const AnimatorStateInfo info = StateInfo(h.layer, h.state, h.normalizedTime);
    const size_t flat = size_t(layerFirstState_[size_t(h.layer)] + h.state);
    for (uint32_t i = stateFirstBehaviour_[flat]; i < stateFirstBehaviour_[flat + 1]; ++i) {
        StateMachineBehaviour& b = *stateBehaviours_[i];
        switch (h.kind) {
            case anim::HookKind::Enter:
                CallSafely("OnStateEnter", [&] { b.OnStateEnter(*this, info, h.layer); });
                break;
            case anim::HookKind::Update:
                CallSafely("OnStateUpdate", [&] { b.OnStateUpdate(*this, info, h.layer); });
                break;
            case anim::HookKind::Exit:
                CallSafely("OnStateExit", [&] { b.OnStateExit(*this, info, h.layer); });
                break;
        }
    }
}

}  // namespace lk
