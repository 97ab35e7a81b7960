/*
 * Connects behaviours to the world that runs them and lets content create them by class name.
 * Enabling and timed sequences are passed on to the world, with the behaviour keeping only its own
 * flags. The registry is one table for the whole process, filled by static initialisers and read
 * when a name has to become an object.
 */
#include "engine/core/behaviour.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/world.h"

namespace lk {

Behaviour::~Behaviour() {
    HandleTable::Release(handle_);
}

// The flag is stored in every case, but the world is told only if the behaviour is awake, not
// being destroyed and on an active object. Storing it first means a nested call with the same
// value returns at once.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (destroyRequested_ || !awoken_ || !object_->ActiveInHierarchy())
        return;
    if (enabled)
        GetWorld().EnableBehaviour(*this);
    else
        GetWorld().DisableBehaviour(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && object_->ActiveInHierarchy();
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (destroyRequested_)
        return {};
    return GetWorld().Sequences().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle sequence) {
    GetWorld().Sequences().Stop(sequence);
}

void Behaviour::StopAllSequences() {
    GetWorld().Sequences().StopAllOf(handle_);
}

bool Behaviour::IsRunning(SequenceHandle sequence) const {
    return GetWorld().Sequences().IsRunning(sequence);
}

bool Behaviour::Dispatch(std::string_view method, const MessageArg& arg, MessageTable table) {
    for (const auto& [name, fn] : table)
        if (name == method) {
            fn(arg);
            return true;
        }
    return false;
}

// The bare throw raises the current exception again to learn its type; with no exception in flight
// it would end the program.
void ReportEscapedException(const Behaviour& b, std::string_view what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::EngineError(
            Format("Exception in {0}.{1} on '{2}': {3}", b.TypeName(), what, b.Object().Path(), e.what()));
    } catch (...) {
        Log::EngineError(
            Format("Unknown exception in {0}.{1} on '{2}'", b.TypeName(), what, b.Object().Path()));
    }
}

// A local static exists by the time the first registration from another source file needs it. The
// transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, BehaviourRegistry::Entry, std::less<>>& BehaviourRegistry::Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

namespace {
// The build names sources relative to the build folder ("../../engine/render/camera.cpp") or in
// full; either way the engine's own live in the source tree's top-level engine/ folder.
bool IsEngineSource(std::string_view file) {
    // "../../engine/render/camera.cpp" is cut to "engine/render/camera.cpp" and counts as the
    // engine's; "../../game/engine/a.cpp" becomes "game/engine/a.cpp" and does not.
    const std::string_view root = LK_SOURCE_DIR "/";
    if (file.starts_with(root))
        file.remove_prefix(root.size());
    while (file.starts_with("../"))
        file.remove_prefix(3);
    return file.starts_with("engine/");
}
}  // namespace

void BehaviourRegistry::Add(std::string_view name, Factory factory, std::string_view sourceFile,
                            ClassWideReflector classWide) {
    // The name is copied into the key, and adding a name again replaces its earlier entry.
    Table()[std::string(name)] = Entry{factory, IsEngineSource(sourceFile), classWide};
}

std::unique_ptr<Behaviour> BehaviourRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.factory();
}

bool BehaviourRegistry::Has(std::string_view name) {
    return Table().contains(name);
}

bool BehaviourRegistry::IsEngineType(std::string_view name) {
    auto it = Table().find(name);
    return it != Table().end() && it->second.isEngineType;
}

std::vector<std::string> BehaviourRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table())
        names.push_back(name);
    return names;
}

}  // namespace lk
