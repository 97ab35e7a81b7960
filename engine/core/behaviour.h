#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"

namespace lk {

class Collider;    // engine/physics.h
struct Collision;  // engine/physics.h

/// The per-frame phases a behaviour class can override, as bits: the world keeps a list per phase
/// of the behaviours whose class overrides it and calls only those.
enum class FramePhases : uint8_t { None = 0, FixedUpdate = 1, Update = 2, LateUpdate = 4, All = 7 };

/// The argument of a method called by name (animation clip events, interface bindings in content).
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

/// A class attached to a scene object, called by the engine through the lifecycle and frame
/// phases documented in docs/engine.md. Owned by its object; hold it through Ref<T>.
/// Every class declares its fields once in Reflect() and uses LK_BEHAVIOUR in its body and
/// LK_REGISTER_BEHAVIOUR in its .cpp so content can name it.
class Behaviour {
public:
    virtual ~Behaviour();
    virtual std::string_view TypeName() const = 0;
    virtual void Reflect(FieldVisitor& visitor) { (void)visitor; }
    /// Calls the method named `method` if this class offers it by name; false when it does not.
    virtual bool ReceiveMessage(std::string_view method, const MessageArg& arg) {
        (void)method, (void)arg;
        return false;
    }

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Which of FixedUpdate, Update and LateUpdate this class overrides (LK_BEHAVIOUR works it
    /// out); a class without LK_BEHAVIOUR is called in all three.
    virtual FramePhases OverriddenPhases() const { return FramePhases::All; }
    /// Whether this class overrides OnTriggerEnter, OnTriggerStay or OnTriggerExit (LK_BEHAVIOUR
    /// works it out): overlaps nobody hears are not looked for. A class without LK_BEHAVIOUR hears.
    virtual bool HearsTriggers() const { return true; }

    // Physics callbacks, raised inside the fixed step (engine/physics.h).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    /// The enabled flag of this behaviour alone; IsActiveAndEnabled also asks its object.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyRequested_; }

    SceneObject& Object() const { return *object_; }
    World& GetWorld() const { return object_->GetWorld(); }
    Handle GetHandle() const { return handle_; }
    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

    /// Starts a timed sequence owned by this behaviour; its first step runs before this returns.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle sequence);
    void StopAllSequences();
    bool IsRunning(SequenceHandle sequence) const;

protected:
    Behaviour() = default;
    /// Helper for ReceiveMessage: calls the entry named `method`, if any.
    using MessageTable =
        std::initializer_list<std::pair<std::string_view, std::function<void(const MessageArg&)>>>;
    static bool Dispatch(std::string_view method, const MessageArg& arg, MessageTable table);

private:
    friend class SceneObject;
    friend class World;
    friend class SceneBuilder;
    SceneObject* object_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
};

/// Logs the exception being handled as an engine error naming `b` and `what`; call it in a catch.
void ReportEscapedException(const Behaviour& b, std::string_view what);

/// Runs `call`, a call into `b` (a lifecycle method, a trigger or contact callback). An exception
/// escaping it is logged as an engine error ("Exception in Type.Method on 'path': what") and the
/// caller goes on; false when it threw.
/// `what` stays as given (a literal, usually) until an exception needs it: no string work per call.
template <class What, class Call>
bool CallSafely(Behaviour& b, const What& what, Call&& call) {
    try {
        call();
        return true;
    } catch (...) {
        ReportEscapedException(b, what);
        return false;
    }
}
/// Content names behaviour classes; this table maps each name to a factory. Each entry also
/// remembers whether the class is the engine's own (registered from a source under `engine/`):
/// a scenery instance keeps only those (docs/content.md).
class BehaviourRegistry {
public:
    using Factory = std::unique_ptr<Behaviour> (*)();
    /// Visits a class's class-wide values (flags other classes read), for dumps.
    using ClassWideReflector = void (*)(FieldVisitor&);
    template <class T>
    static bool Register(std::string_view sourceFile) {
        ClassWideReflector classWide = nullptr;
        if constexpr (requires(FieldVisitor & v) { T::ReflectClassWide(v); })
            classWide = &T::ReflectClassWide;
        Add(
            T::kTypeName, [] { return std::unique_ptr<Behaviour>(new T()); }, sourceFile, classWide);
        return true;
    }
    static void Add(std::string_view name, Factory factory, std::string_view sourceFile,
                    ClassWideReflector classWide = nullptr);
    static std::unique_ptr<Behaviour> Create(std::string_view name);  // null for an unknown name
    static bool Has(std::string_view name);
    /// True for the engine's own classes (renderers, colliders, lights, sources...); false for
    /// the game's and for unknown names.
    static bool IsEngineType(std::string_view name);
    static std::vector<std::string> Names();
    /// Calls `visit` with each class that declares `static void ReflectClassWide(FieldVisitor&)`,
    /// in name order.
    template <class Visit>
    static void ForEachClassWide(Visit&& visit) {
        for (const auto& [name, entry] : Table())
            if (entry.classWide)
                visit(std::string_view(name), entry.classWide);
    }

private:
    struct Entry {
        Factory factory;
        bool isEngineType;
        ClassWideReflector classWide;
    };
    static std::map<std::string, Entry, std::less<>>& Table();
};

}  // namespace lk

namespace lk::detail {
// A class overrides a phase when its own or a base's declaration, not Behaviour's, is what
// `&Type::Update` names; a member pointer's class says which declaration that is.
template <class FixedUpdate, class Update, class LateUpdate>
constexpr FramePhases OverriddenPhasesOf() {
    using Inherited = void (Behaviour::*)();
    return FramePhases((std::is_same_v<FixedUpdate, Inherited> ? 0 : int(FramePhases::FixedUpdate)) |
                       (std::is_same_v<Update, Inherited> ? 0 : int(FramePhases::Update)) |
                       (std::is_same_v<LateUpdate, Inherited> ? 0 : int(FramePhases::LateUpdate)));
}
template <class Enter, class Stay, class Exit>
constexpr bool HearsTriggersOf() {
    using Inherited = void (Behaviour::*)(Collider&);
    return !(std::is_same_v<Enter, Inherited> && std::is_same_v<Stay, Inherited> &&
             std::is_same_v<Exit, Inherited>);
}
}  // namespace lk::detail

#define LK_BEHAVIOUR(Type)                                                                             \
public:                                                                                                \
    static constexpr std::string_view kTypeName = #Type;                                               \
    std::string_view TypeName() const override {                                                       \
        return kTypeName;                                                                              \
    }                                                                                                  \
    ::lk::FramePhases OverriddenPhases() const override {                                              \
        return ::lk::detail::OverriddenPhasesOf<decltype(&Type::FixedUpdate), decltype(&Type::Update), \
                                                decltype(&Type::LateUpdate)>();                        \
    }                                                                                                  \
    bool HearsTriggers() const override {                                                              \
        return ::lk::detail::HearsTriggersOf<decltype(&Type::OnTriggerEnter),                          \
                                             decltype(&Type::OnTriggerStay),                           \
                                             decltype(&Type::OnTriggerExit)>();                        \
    }                                                                                                  \
                                                                                                       \
private:

#define LK_REGISTER_BEHAVIOUR(Type) \
    [[maybe_unused]] static const bool lkRegistered##Type = ::lk::BehaviourRegistry::Register<Type>(__FILE__);

#include "engine/core/detail/behaviour_templates.h"
