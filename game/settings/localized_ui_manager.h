#pragma once
#include <string>
#include <vector>

#include "engine/core.h"

namespace lk {

/// Two sets of scene objects, one per language, of which only the current language's set is
/// shown. Follows the localization manager's language changes while enabled and applies the
/// current language at its start. No frame work; a change costs one activation per object.
class LocalizedUIManager : public Behaviour {
    LK_BEHAVIOUR(LocalizedUIManager)
public:
    std::vector<Ref<SceneObject>> englishUIElements;
    std::vector<Ref<SceneObject>> russianUIElements;

    /// Hides both sets, then shows the English one for "en" or the Russian one for "ru".
    void UpdateUIForLanguage(const std::string& newLanguage);

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace lk
