/*
 * Finds a word in a list by exact comparison; the first match wins, and a miss puts the accepted
 * words into the error so the content can be corrected.
 */
#include "engine/render/named_choice.h"

#include "engine/core.h"

namespace lk::render {

int ChooseByName(std::string_view name, std::span<const std::string_view> choices, std::string_view what,
                 const SceneObject& owner) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == name)
            return int(i);
    std::string list;
    for (std::string_view c : choices)
        list += (list.empty() ? "" : ", ") + std::string(c);
    Log::Error(Format("{0}: unknown {1} '{2}' ({3})", owner.Path(), what, name, list));
    return -1;
}

}  // namespace lk::render
