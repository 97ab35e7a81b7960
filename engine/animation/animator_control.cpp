// The Animator's calls from game code: parameters, playing states, and what is playing.
#include <algorithm>

#include "engine/animation.h"
#include "engine/animation/state_machine.h"

namespace lk {
namespace {

// One bit for each type, so that a lookup can accept several types in a single mask, as GetBool
// does.
constexpr unsigned Bit(ParameterType type) {
    return 1u << unsigned(type);
}

// Picks the word for the warning in ParameterIndex. GetBool's mask has both the Bool and the
// Trigger bit and must read as "bool", so "trigger" is returned only when the Bool bit is not set.
std::string_view TypeWord(unsigned types) {
    if (types & Bit(ParameterType::Float))
        return "float";
    if (types & Bit(ParameterType::Int))
        return "int";
    if (types & Bit(ParameterType::Trigger) && !(types & Bit(ParameterType::Bool)))
        return "trigger";
    return "bool";
}
}  // namespace

// Guards the calls that need machine_. The name passed to FirstWarning is empty, so an Animator
// without a controller is reported once however many calls fail.
bool Animator::HasMachine() const {
    if (machine_)
        return true;
    if (FirstWarning("controller", ""))
        Log::Warning(Format("Animator on '{0}' has no controller", Object().Path()));
    return false;
}

// --- parameters ----------------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, unsigned types) const {
    if (!HasMachine())
        return -1;
    const int index = built_->FindParameter(name);
    // A parameter of the wrong type is treated like a missing one: same warning, same -1. The
    // setters then change nothing and the getters return zero or false. This check also keeps
    // callers on the member of the value that belongs to the type.
    if (index >= 0 && (types & Bit(built_->parameters[size_t(index)].type)))
        return index;
    if (FirstWarning("parameter", name))
        Log::Warning(
            Format("Animator on '{0}': no {1} parameter '{2}'", Object().Path(), TypeWord(types), name));
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, Bit(ParameterType::Float)); i >= 0)
        machine_->Value(i).f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, Bit(ParameterType::Float));
    return i >= 0 ? machine_->Value(i).f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, Bit(ParameterType::Int)); i >= 0)
        machine_->Value(i).i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name, Bit(ParameterType::Int));
    return i >= 0 ? machine_->Value(i).i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, Bit(ParameterType::Bool)); i >= 0)
        machine_->Value(i).b = value;
}
bool Animator::GetBool(std::string_view name) const {
    // Triggers can be read here, since they keep their state in the same `b` member as bools.
    // SetBool does not accept them; they change through SetTrigger and ResetTrigger.
    const int i = ParameterIndex(name, Bit(ParameterType::Bool) | Bit(ParameterType::Trigger));
    return i >= 0 && machine_->Value(i).b;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, Bit(ParameterType::Trigger)); i >= 0)
        machine_->Value(i).b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, Bit(ParameterType::Trigger)); i >= 0)
        machine_->Value(i).b = false;
}

// --- states --------------------------------------------------------------------------------------

template <class Fn>
void Animator::ForStateOnLayers(std::string_view state, int layer, Fn&& fn) {
    // Calls fn(layer, state index) on each layer that has the state. A negative `layer` means all
    // of them.
    if (!HasMachine())
        return;
    bool found = false;
    const int layers = LayerCount();
    // With 3 layers, layer 2 runs once (2 up to min(3, 3)), layer 5 not at all (5 up to 3), and -1
    // visits 0, 1 and 2. A layer past the end therefore finds nothing and ends in the warning
    // below.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layers : std::min(layer + 1, layers)); ++l)
        if (const int s = built_->FindState(l, state); s >= 0) {
            fn(l, s);
            found = true;
        }
    // With all layers searched, one match is enough; layers without the state are passed over
    // silently.
    if (!found && FirstWarning("state", state))
        Log::Warning(Format("Animator on '{0}': no state '{1}' on {2}", Object().Path(), state,
                            layer < 0 ? std::string("any layer") : Format("layer {0}", layer)));
    // Hooks are only for a playing Animator; one switched off restarts from its defaults anyway.
    if (!IsActiveAndEnabled()) {
        machine_->Hooks().clear();
        machine_->Events().clear();
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    ForStateOnLayers(state, layer, [&](int l, int s) { machine_->Play(l, s, normalizedTime); });
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTime) {
    ForStateOnLayers(state, layer, [&](int l, int s) {
        // The duration is a fraction of the current state's cycle, so it is turned into seconds
        // layer by layer: 0.25 of a 2 s cycle fades for 0.5 s, while a layer in a 4 s cycle takes
        // 1 s.
        const AnimatorState& current = machine_->State(l, machine_->Layer(l).state);
        machine_->CrossFade(l, s, normalizedDuration * anim::CycleSeconds(current), normalizedTime);
    });
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTime) {
    ForStateOnLayers(state, layer, [&](int l, int s) { machine_->CrossFade(l, s, seconds, normalizedTime); });
}

// Zero without a built controller, so the range checks in the queries below also cover that case
// before they touch machine_.
int Animator::LayerCount() const {
    return built_ ? int(built_->layers.size()) : 0;
}

// The layer and state must already be valid; the callers check them. Time comes in as a double and
// is narrowed to float only for the result.
AnimatorStateInfo Animator::StateInfo(int layer, int state, double normalizedTime) const {
    const AnimatorState& s = machine_->State(layer, state);
    return {s.name, s.tag, float(normalizedTime), anim::CycleSeconds(s), s.speed, s.loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount())
        return {};
    const anim::LayerPlayback& p = machine_->Layer(layer);
    return StateInfo(layer, p.state, p.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    // A negative `next` means that no transition is running, and the caller gets a default info.
    // The layer is checked first because Layer() is called with it.
    if (layer < 0 || layer >= LayerCount() || machine_->Layer(layer).next < 0)
        return {};
    const anim::LayerPlayback& p = machine_->Layer(layer);
    return StateInfo(layer, p.next, p.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && machine_->Layer(layer).next >= 0;
}

// Asks without warning, unlike Play and CrossFade, so game code can test for a state that may not
// exist.
bool Animator::HasState(std::string_view state, int layer) const {
    for (int l = 0; l < LayerCount(); ++l)
        if ((layer < 0 || l == layer) && built_->FindState(l, state) >= 0)
            return true;
    return false;
}

bool Animator::FirstWarning(std::string_view kind, std::string_view name) const {
    // Compared piecewise: game code may repeat a bad call every frame, which must not allocate.
    for (const std::string& w : warned_)
        if (w.size() == kind.size() + 1 + name.size() && w.starts_with(kind) && w.ends_with(name))
            return false;
    warned_.push_back(std::string(kind) + ":" + std::string(name));
    return true;
}

}  // namespace lk
