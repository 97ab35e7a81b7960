/*
 * Turns an object's visible primitive parts into a queued picture request. The parts are copied as
 * shape, matrix and colour, so later changes to the object don't affect a waiting request.
 */
#include <algorithm>

#include "engine/render.h"

namespace lk {

namespace {

// Shown when the object itself is: its own activation and that of everything between.
bool PartOfTheModel(const MeshRenderer& renderer, const SceneObject& object) {
    // The walk ends at `object` without testing it, so the renderer must belong to it or to a
    // descendant.
    for (const SceneObject* o = &renderer.Object(); o != &object; o = o->Parent())
        if (!o->ActiveSelf())
            return false;
    return renderer.Enabled();
}

}  // namespace

bool ModelPictures::Request(const SceneObject& object, int size, Done done) {
    std::vector<MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    Pending request{{}, std::max(size, 1), std::move(done)};
    const Mat4 toObject = object.WorldToLocal();
    for (const MeshRenderer* renderer : renderers)
        if (PartOfTheModel(*renderer, object))
            request.parts.push_back({PrimitiveMesh(renderer->MeshIndex()),
                                     toObject * renderer->Object().LocalToWorld(),
                                     renderer->GetMaterial().MainColor()});
    // With nothing to show, `done` is dropped without being called; the caller learns it from the
    // false.
    if (request.parts.empty())
        return false;
    waiting_.push_back(std::move(request));
    return true;
}

}  // namespace lk
