// The navigation cache's check on any tile: what it lets through, Detour can load and query, as
// the mesh's own queries and an agent's steps do.
#include <DetourAlloc.h>

#include <cstdint>
#include <cstring>

#include "engine/navigation.h"
#include "engine/navigation/agent_steering.h"
#include "engine/navigation/nav_mesh_impl.h"
#include "engine/navigation/tile_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 24) || !lk::nav::CheckTileData(data, int(size)).empty())
        return 0;
    auto* tile = static_cast<unsigned char*>(dtAlloc(int(size), DT_ALLOC_PERM));
    std::memcpy(tile, data, size);
    std::string error;
    const std::shared_ptr<lk::NavMesh> mesh =
        lk::CreateNavMesh(tile, int(size), lk::NavMeshBuildSettings{}, error);
    if (!mesh)
        return 0;
    lk::NavMeshHit hit;
    mesh->SamplePosition({0, 0, 0}, 100, hit);
    lk::NavMeshPath path;
    mesh->CalculatePath({-5, 0, -5}, {5, 0, 5}, path);
    // An agent's step: along the surface from where it stands, then the height under it.
    const lk::NavMesh::Impl& impl = mesh->GetImpl();
    lk::Vec3 standing{0};
    const dtPolyRef start = impl.Project({-5, 0, -5}, lk::kNavMeshProjectionExtents, standing);
    if (start == 0)
        return 0;
    const lk::Vec3 target{5, 0, 5};
    lk::Vec3 reached = standing;
    dtPolyRef visited[lk::nav::kMaxVisited];
    int visitedCount = 0;
    impl.query->moveAlongSurface(start, lk::nav::Floats(standing), lk::nav::Floats(target), &impl.filter,
                                 lk::nav::Floats(reached), visited, &visitedCount, lk::nav::kMaxVisited);
    float height = 0;
    if (visitedCount > 0)
        impl.query->getPolyHeight(visited[visitedCount - 1], lk::nav::Floats(reached), &height);
    return 0;
}
