#pragma once
#include <span>
#include <string_view>

namespace lk {
class SceneObject;
}

namespace lk::render {

/// Content names some choices by word (`mesh: box`, `type: spot`). Returns the index of `name`
/// in `choices`; for an unknown name logs "PATH: unknown WHAT 'NAME' (choice, choice...)" as an
/// error and returns -1, and the caller keeps its current choice.
int ChooseByName(std::string_view name, std::span<const std::string_view> choices, std::string_view what,
                 const SceneObject& owner);

}  // namespace lk::render
