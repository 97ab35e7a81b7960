/*
 * Hit-tests the interface at a screen point and searches the hits for a listed object or a
 * descendant of one.
 */
#include "game/common/exception_ui.h"

namespace lk {

bool IsOverExceptionObject(World& world, Vec2 screenPoint, const std::vector<Ref<SceneObject>>& exceptions,
                           std::vector<RaycastResult>& scratch) {
    // Returning here leaves the contents of scratch untouched.
    if (exceptions.empty())
        return false;
    world.GetService<Interface>().RaycastAll(screenPoint, scratch);
    for (const RaycastResult& element : scratch)
        for (const Ref<SceneObject>& exception : exceptions)
            if (exception && element.object->IsChildOf(*exception))
                return true;
    return false;
}

}  // namespace lk
