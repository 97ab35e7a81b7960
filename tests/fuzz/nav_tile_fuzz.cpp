// The navigation cache's check on any tile: what it lets through, Detour can load and query.
#include <DetourAlloc.h>

#include <cstdint>
#include <cstring>

#include "engine/navigation.h"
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
    return 0;
}
