#include "engine/navigation.h"

namespace lk {

// Interim until the physics module's collider triangles are merged in: there is no geometry to
// collect, so a surface bakes only through BakeFrom.
bool NavMeshSurface::Bake() {
    return BakeFrom({}, {});
}

}  // namespace lk
