#pragma once
// Animation: clips of keyframes on the transforms below an object, controllers (layered state
// machines over clips, driven by named parameters) and the Animator behaviour that plays a
// controller on its object. The content formats are in docs/animation.md.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"

namespace lk {

class Animator;
namespace anim {
class StateMachine;
struct PoseBuffers;
struct DispatchQueues;
struct StateHook;
}  // namespace anim

// ---------------------------------------------------------------------------------------------
// Clips

struct Vec3Key {
    float time = 0;  // seconds from the clip's start
    Vec3 value{0};
};
struct QuatKey {
    float time = 0;
    Quat value{1, 0, 0, 0};
};
struct BoolKey {
    float time = 0;
    bool value = true;
};

/// The keys of one transform, found by its path of names below the animated object ("" is the
/// object itself). Keys are in time order; values between keys are linear (rotations slerp the
/// short way round, so keys of one turn must lie less than 180 degrees apart); before the first
/// key and after the last the end key holds. The active flag steps: each key holds until the next.
struct TransformTrack {
    std::string path;
    std::vector<Vec3Key> position;  // local position
    std::vector<QuatKey> rotation;  // local rotation
    std::vector<Vec3Key> scale;     // local scale
    std::vector<BoolKey> active;    // the object's own active flag
    int line = 0;                   // where content declared it, for errors (0 when made in code)
};

/// A method called by name on every behaviour of the animated object when playback passes `time`.
struct ClipEvent {
    float time = 0;
    std::string method;
    MessageArg argument;
    int line = 0;
};

/// Keyframes over time, loaded from a clip file or made in code (a clip made in code can be
/// given a path with AssetStore::Put for controller files to name). Immutable once a controller
/// uses it and shared by every controller that names it. Root motion keys give the root's pose
/// relative to where the clip began: an Animator with root motion on moves its object by their
/// change each frame, one with it off ignores them.
struct AnimationClip {
    static constexpr std::string_view kAssetTypeName = "AnimationClip";

    std::string name;  // the file's stem unless the file names it
    float length = 0;  // seconds; a clip of length 0 is a still pose
    std::vector<TransformTrack> tracks;
    std::vector<Vec3Key> rootPosition;
    std::vector<QuatKey> rootRotation;
    std::vector<ClipEvent> events;

    /// False, with the reason and the line of the part at fault (0 when unknown), when keys or
    /// events are out of time order or outside 0..length.
    bool Validate(int& line, std::string& error) const;
};

// ---------------------------------------------------------------------------------------------
// Controllers

enum class ParameterType { Float, Int, Bool, Trigger };

/// A parameter's value; the member of its type is the one that counts (triggers use `b`).
struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
};

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    ParameterValue defaultValue;
    int line = 0;  // where content declared it, for errors (0 when made in code)
};

/// greater/less compare float and int parameters with the threshold, equals/notEquals int ones;
/// if/ifNot test bool parameters, and `if` a trigger (which the transition then consumes).
enum class ConditionMode { Greater, Less, Equals, NotEquals, If, IfNot };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int line = 0;
    int parameterIndex = -1;  // filled by AnimationController::Prepare
};

enum class DurationUnit { Normalized, Seconds };

/// A move from one state to another once every condition holds (and, with an exit time, once
/// the source state's normalised time has reached it: on a looping state with an exit time
/// below 1, each time a loop passes it). The cross-fade lasts `duration`, in seconds or as a
/// fraction of the source clip's length; the destination starts at normalised time `offset`.
struct AnimatorTransition {
    std::string to;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    DurationUnit durationUnit = DurationUnit::Normalized;
    float offset = 0;
    bool canTransitionToSelf = true;  // for any-state transitions: may restart the current state
    int line = 0;
    int toIndex = -1;  // filled by Prepare
};

class StateMachineBehaviour;

/// One state: a clip (or none: a still state one second long), its playback speed (not
/// negative: make a reversed clip instead), whether it loops, a tag, its outgoing transitions
/// in order of priority and the behaviours that hear its enter, update and exit (prototypes:
/// each Animator plays its own copies).
struct AnimatorState {
    std::string name;
    std::string tag;
    std::string clipPath;  // as content named it; "" for a clip made in code
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;
    int line = 0;
    std::vector<int> trackBindings;  // filled by Prepare: the binding of each clip track
};

/// A state machine whose pose is laid over the layers below with `weight` (the first layer
/// always has full weight). Any-state transitions are checked before the current state's.
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string entry;  // the state the layer starts in; its first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int line = 0;
    int entryIndex = -1;  // filled by Prepare
};

/// Parameters and layers of states, loaded from a controller file or made in code and then
/// prepared. Immutable once prepared and shared by every Animator that plays it.
struct AnimationController {
    static constexpr std::string_view kAssetTypeName = "AnimationController";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::string> bindingPaths;  // filled by Prepare: every track path of every clip

    /// Resolves names to indices and checks the rules above. On failure returns false and sets
    /// `line` (0 when unknown) and `error`.
    bool Prepare(int& line, std::string& error);
    bool IsPrepared() const { return prepared_; }
    int FindParameter(std::string_view name) const;  // -1 when there is none
    int FindState(int layer, std::string_view name) const;

private:
    bool prepared_ = false;
};

/// Reads a clip or controller file (paths under the content root); the asset store uses these
/// for Asset<AnimationClip> and Asset<AnimationController> fields. Null, with "file:line:
/// message" in `error`, for bad content. A controller loads its clips through `store`.
std::shared_ptr<AnimationClip> LoadAnimationClip(AssetStore& store, const std::string& path,
                                                 std::string& error);
std::shared_ptr<AnimationController> LoadAnimationController(AssetStore& store, const std::string& path,
                                                             std::string& error);

// ---------------------------------------------------------------------------------------------
// State machine behaviours

/// What a state is doing on one layer. `name` and `tag` point into the controller and stay
/// valid while the Animator plays it. Normalised time counts plays of the clip: it keeps
/// growing past 1 (on a looping state it is loops plus the fraction of the current one).
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    float normalizedTime = 0;
    float length = 0;  // seconds of one play: the clip's length (1 s without a clip or for a still pose)
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
    bool IsTag(std::string_view stateTag) const { return tag == stateTag; }
};

/// Game code attached to a controller state. Each Animator plays its own copy of every
/// behaviour of its controller, made when it takes the controller and owned until it drops it.
/// The hooks run in the animation phase after the clip events. Classes use
/// LK_STATE_MACHINE_BEHAVIOUR(Type) in their body (they must be copyable), declare their fields
/// once in Reflect(), and LK_REGISTER_STATE_MACHINE_BEHAVIOUR(Type) in their .cpp so controller
/// files can name them.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
    virtual void Reflect(FieldVisitor& visitor) { (void)visitor; }

    /// The first frame the state plays (when a transition into it begins).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    /// Every later frame it plays, until it is left.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    /// Once, when it is left (the end of the transition out of it, or Play of another state).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
};

/// Maps state machine behaviour names in controllers to factories.
class StateMachineBehaviourRegistry {
public:
    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();
    template <class T>
    static bool Register() {
        Add(T::kTypeName, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
        return true;
    }
    static void Add(std::string_view name, Factory factory);
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);  // null when unknown
    static std::vector<std::string> Names();

private:
    static std::map<std::string, Factory, std::less<>>& Table();
};

// ---------------------------------------------------------------------------------------------
// The Animator and the animation service

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };
inline constexpr std::string_view kAnimatorUpdateModeNames[] = {"Normal", "UnscaledTime"};

/// Plays a controller on its object: holds the parameters and each layer's state, and writes the
/// blended pose to the transforms below the object in the animation phase (after navigation,
/// before LateUpdate). Child paths are resolved when it is switched on; a child found then and
/// destroyed later is skipped. Switched off it stops where it is; switched on again it restarts
/// from the entry states with default parameters. Per frame it costs a key search and an
/// interpolation per animated channel (about 0.8 us for ten bound transforms in a release build)
/// and allocates nothing. Calls naming an unknown parameter or state log a warning once per name
/// and do nothing. A controller assigned in code goes through SetController.
class Animator : public Behaviour {
    LK_BEHAVIOUR(Animator)
public:
    Animator();
    ~Animator() override;

    Asset<AnimationController> controller;
    bool applyRootMotion = false;
    float speed = 1;  // multiplies every state's speed; below 0 counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Reflect(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Plays another controller (prepared) from its entry states with default parameters.
    void SetController(std::shared_ptr<AnimationController> newController);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    /// Stays set until a transition that tests it is taken, which consumes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Jumps to the state at `normalizedTime` on `layer`, or on every layer that has such a
    /// state when layer is -1; a transition under way is dropped.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// Cross-fades to the state over a fraction of the current state's clip length (or over
    /// seconds, for the InFixedTime form), starting it at `normalizedTime`.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTime = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTime = 0);

    /// Steps this Animator now, outside the animation phase, and writes its pose at once:
    /// Evaluate(0) right after Play shows the new state's first pose in the same frame (a
    /// controller about to be switched off leaves that pose behind). Clip events and state hooks
    /// it passes wait for the next animation phase. Does nothing while switched off.
    void Evaluate(float deltaTime);

    int LayerCount() const;
    /// The state playing on the layer; during a transition, the state it leaves.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The state a transition under way leads to (empty when there is none).
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// Whether the layer (any layer, for -1) has a state of that name.
    bool HasState(std::string_view state, int layer = -1) const;

private:
    friend class Animation;
    void Build();
    void Restart();
    void ResolveBindings();
    void Advance(float deltaTime);
    void ApplyPose();
    void ApplyRootMotion();
    void DispatchEvents();
    void DispatchHooks();
    void RunHook(const anim::StateHook& hook);
    template <class Item, class Fn>
    void Drain(std::vector<Item>& queue, std::vector<Item>& taken, Fn&& fn);
    void SendEvent(const ClipEvent& event, const AnimationClip& clip);
    template <class Fn>
    void CallSafely(const char* what, Fn&& fn);
    int ParameterIndex(std::string_view name, unsigned types) const;
    template <class Fn>
    void ForStateOnLayers(std::string_view state, int layer, Fn&& fn);
    AnimatorStateInfo StateInfo(int layer, int state, double normalizedTime) const;
    bool FirstWarning(std::string_view kind, std::string_view name) const;
    bool HasMachine() const;  // warns once when there is no controller to play

    std::shared_ptr<const AnimationController> built_;  // what the machine below plays
    std::unique_ptr<anim::StateMachine> machine_;
    std::unique_ptr<anim::PoseBuffers> pose_;
    std::unique_ptr<anim::DispatchQueues> dispatch_;
    std::vector<Ref<SceneObject>> bindings_;  // by binding path of the controller
    std::vector<SceneObject*> objects_;       // the bindings resolved for this frame
    std::vector<std::unique_ptr<StateMachineBehaviour>> stateBehaviours_;
    std::vector<uint32_t> stateFirstBehaviour_;  // by layerFirstState_[layer] + state, plus an end
    std::vector<int> layerFirstState_;
    uint64_t restarts_ = 0;
    mutable std::vector<std::string> warned_;
};

/// Advances every enabled Animator in the animation phase: first every Animator steps its
/// state machines (by game time, or real time for unscaled ones) and writes its pose and root
/// motion, then every clip event passed is sent, then the state behaviours' hooks run. Made by
/// the first Animator switched on; lives as long as its world. Allocates nothing per frame.
class Animation : public Service {
public:
    explicit Animation(World& world);
    void Register(Animator& animator);
    void Unregister(Animator& animator);

private:
    void Step(float deltaTime);
    World& world_;
    std::vector<Animator*> animators_;
    std::vector<Animator*> stepping_;  // snapshot: the hooks may switch animators on or off
};

}  // namespace lk

#define LK_STATE_MACHINE_BEHAVIOUR(Type)                                  \
public:                                                                   \
    static constexpr std::string_view kTypeName = #Type;                  \
    std::string_view TypeName() const override {                          \
        return kTypeName;                                                 \
    }                                                                     \
    std::unique_ptr<::lk::StateMachineBehaviour> Clone() const override { \
        return std::make_unique<Type>(*this);                             \
    }                                                                     \
                                                                          \
private:

#define LK_REGISTER_STATE_MACHINE_BEHAVIOUR(Type)                \
    [[maybe_unused]] static const bool lkRegisteredState##Type = \
        ::lk::StateMachineBehaviourRegistry::Register<Type>();
