#pragma once
#include <array>
#include <string_view>

#include "engine/core.h"

namespace lk {

/// Shows the label of the stored mode ("GameMode", default Classic) when its object is created,
/// and hides the other four; a stored value outside the five modes shows none. No frame work.
class GameModeDisplay : public Behaviour {
    LK_BEHAVIOUR(GameModeDisplay)
public:
    enum class GameMode { Practice = 0, Easy = 1, Classic = 2, High = 3, Hard = 4 };
    static constexpr std::string_view ModeKey = "GameMode";

    Ref<SceneObject> classicModeText, practiceModeText, easyModeText, highModeText, hardModeText;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

protected:
    /// The five labels in the order of the modes' values.
    std::array<Ref<SceneObject>*, 5> LabelsByMode() {
        return {&practiceModeText, &easyModeText, &classicModeText, &highModeText, &hardModeText};
    }
};

}  // namespace lk
