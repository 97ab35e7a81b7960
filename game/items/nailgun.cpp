/*
 * Answers two messages sent by name, one writing a log line and the other playing the shot through
 * the audio source added in Awake.
 */
#include "game/items/nailgun.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Nailgun)

void Nailgun::Reflect(FieldVisitor& v) {
    v.Editor("nailgunSound", nailgunSound);
}

void Nailgun::Awake() {
    audioSource = &Object().AddComponent<AudioSource>();
    audioSource->SetPlayOnAwake(false);
}

bool Nailgun::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    // The strings must match the clip's event names, whatever the methods are called.
    return Dispatch(method, arg,
                    {{"CreateNail", [this](const MessageArg&) { CreateNail(); }},
                     {"PlayNailgunSound", [this](const MessageArg&) { PlayNailgunSound(); }}});
}

void Nailgun::CreateNail() {
    Log::Info("Nail fired");
}

void Nailgun::PlayNailgunSound() {
    if (nailgunSound && audioSource)
        audioSource->PlayOneShot(nailgunSound);
}

}  // namespace lk
