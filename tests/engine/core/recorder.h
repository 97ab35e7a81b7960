/*
 * Turns the callbacks of a behaviour into text lines in one vector shared by the whole process, so
 * the order of calls across objects and even worlds reads as a single list. Tests clear or swap
 * out that vector themselves, since nothing here empties it.
 */
#pragma once
// A behaviour that writes every call it receives into a shared journal, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/core.h"

namespace lk::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Behaviour {
    LK_BEHAVIOUR(Recorder)
public:
    std::string label = "R";
    Ref<SceneObject> partner;
    bool throwInUpdate = false;

    void Reflect(FieldVisitor& v) override {
        v.Editor("label", label);
        v.Editor("partner", partner);
        v.Editor("throwInUpdate", throwInUpdate);
    }
    // Label A with its partner Child already resolved notes "A.Awake+Child"; an empty reference
    // adds nothing.
    void Awake() override { Note("Awake", partner ? "+" + partner->Name() : ""); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Thrown after the note, so the journal still holds the Update entry.
        if (throwInUpdate)
            throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what, const std::string& extra = "") {
        Journal().push_back(label + "." + what + extra);
    }
};

}  // namespace lk::test
