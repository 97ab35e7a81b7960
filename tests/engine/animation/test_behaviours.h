#pragma once
// Behaviours the animation tests attach to controller states and animated objects.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation.h"

namespace lk::test {

/// What the behaviours below heard, in order, e.g. "climb.exit Climber".
inline std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
}

/// Notes its state's enter and exit; with switchOffAnimator it switches the Animator off on
/// exit, as a climb that hands the body back to the player does.
class StateNotes : public StateMachineBehaviour {
    LK_STATE_MACHINE_BEHAVIOUR(StateNotes)
public:
    std::string label = "state";
    bool switchOffAnimator = false;
    int updates = 0;

    void Reflect(FieldVisitor& v) override {
        v.Editor("label", label);
        v.Editor("switchOffAnimator", switchOffAnimator);
        v.State("updates", updates);
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int) override {
        Notes().push_back(label + ".enter " + animator.Object().Name() + " " + std::string(state.name));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int) override {
        Notes().push_back(label + ".exit " + animator.Object().Name() + " " + std::string(state.name));
        if (switchOffAnimator)
            animator.SetEnabled(false);
    }
};

/// The methods a nail gun's firing clip calls; with jammed, making a nail throws.
class NailgunHooks : public Behaviour {
    LK_BEHAVIOUR(NailgunHooks)
public:
    int nails = 0;
    bool jammed = false;
    std::vector<MessageArg> soundArguments;

    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override {
        return Dispatch(method, arg,
                        {{"CreateNail",
                          [this](const MessageArg&) {
                              if (jammed)
                                  throw std::runtime_error("jammed");
                              ++nails;
                          }},
                         {"PlayNailgunSound", [this](const MessageArg& a) { soundArguments.push_back(a); }}});
    }
};

}  // namespace lk::test
