/*
 * Turns a triangle list and agent settings into a navigation mesh held in one Detour tile.
 * BakeNavMesh rejects bad settings and geometry first, then derives one rcConfig that the voxel,
 * region, contour and polygon stages share, and at last packs the polygons and hands the tile to
 * CreateNavMesh. Each stage builds on the finished result of the one before. The Recast stages
 * signal failure by an empty result, which BakeNavMesh turns into a message with the last error
 * Recast logged.
 */
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "engine/core/format.h"
#include "engine/navigation/nav_mesh_impl.h"

namespace lk {

namespace {

// Coordinates beyond this are a content mistake; Recast's rasteriser crashes on them and on NaN.
constexpr float kMaxCoordinate = 1e5f;
// Heightfield columns of one bake; beyond this the level needs a coarser cellSize.
constexpr long long kMaxColumns = 16ll << 20;
// Walkable islands smaller than this are dropped (table tops, window sills); regions smaller than
// the merge area join a neighbour, which keeps the polygon count down.
constexpr float kMinIslandArea = 1.0f;
constexpr float kMergeRegionArea = 10.0f;
// Contour simplification: longest edge and allowed deviation (in cells), as the Recast demo.
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplificationError = 1.3f;
// Height detail: sample every 6 cells, keep within one cell height of the surface.
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
// Detour's default query filter passes a polygon only if it has some flag bit set, so this one bit
// is what makes a polygon usable.
constexpr unsigned short kWalkableFlag = 1;

// Recast reports failures only through its context's log.
class BakeContext : public rcContext {
public:
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR)
            lastError.assign(message, size_t(length));
    }
};

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(float v) {
    return std::isfinite(v);
}

std::string CheckSettings(const NavMeshBuildSettings& s) {
    const float all[] = {s.agentRadius,   s.agentHeight, s.agentMaxClimb,
                         s.agentMaxSlope, s.cellSize,    s.cellHeight};
    // Finiteness comes first because NaN makes each comparison below false and would pass as a
    // valid setting.
    for (float v : all)
        if (!Finite(v))
            return "navigation settings must be finite numbers";
    if (s.cellSize < 0.01f || s.cellHeight < 0.01f)
        return "cellSize and cellHeight must be at least 0.01";
    if (s.agentRadius <= 0 || s.agentRadius / s.cellSize >= 255)
        return Format("agentRadius {} must be above 0 and under 255 cells of cellSize {}", s.agentRadius,
                      s.cellSize);
    // MakeConfig rounds this ratio up, so passing here gives Recast the walkableHeight of at least
    // 3 voxels it requires.
    if (s.agentHeight < 3 * s.cellHeight)
        return Format("agentHeight {} must span at least 3 cells of cellHeight {}", s.agentHeight,
                      s.cellHeight);
    if (s.agentMaxClimb < 0)
        return "agentMaxClimb must not be negative";
    if (s.agentMaxSlope < 0 || s.agentMaxSlope >= 90)
        return "agentMaxSlope must be in [0, 90) degrees";
    return {};
}

std::string CheckGeometry(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
    if (indices.size() % 3 != 0)
        return Format("{} indices do not make whole triangles", indices.size());
    if (indices.empty())
        return "no triangles to bake";
    // Recast takes counts and indices as int. With the index check below, this bound also keeps
    // each index under INT32_MAX, which the signed view in BuildOpenSpace relies on.
    if (vertices.size() >= size_t(INT32_MAX))
        return "too many vertices";
    // Vertices that no triangle uses are checked too, since MakeConfig takes the level's bounds
    // from the whole list.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 v = vertices[i];
        if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z) || std::abs(v.x) > kMaxCoordinate ||
            std::abs(v.y) > kMaxCoordinate || std::abs(v.z) > kMaxCoordinate)
            return Format("vertex {} ({}, {}, {}) is not a usable position", i, v.x, v.y, v.z);
    }
    // An empty vertex list fails at index 0, so MakeConfig has at least one vertex to measure.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return Format("index {} is {}, past the {} vertices", i, indices[i], vertices.size());
    return {};
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, std::span<const Vec3> vertices) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(kMaxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // Region sizes are counted in cells: cellSize 0.25 gives a cell area of 0.0625, so islands
    // under 16 cells go and regions under 160 merge. Above a cellSize of 1 the island minimum
    // truncates to 0 and nothing is dropped for its size.
    const float cellArea = s.cellSize * s.cellSize;
    cfg.minRegionArea = int(kMinIslandArea / cellArea);
    cfg.mergeRegionArea = int(kMergeRegionArea / cellArea);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Unlike the cell counts above, the two detail values stay in world units, as
    // rcBuildPolyMeshDetail expects.
    cfg.detailSampleDist = kDetailSampleCells * s.cellSize;
    cfg.detailSampleMaxError = kDetailMaxErrorCells * s.cellHeight;
    rcCalcBounds(nav::Floats(const_cast<Vec3*>(vertices.data())), int(vertices.size()), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Voxelises the triangles and keeps the open space an agent fits in, eroded by its radius.
CompactHeightfield BuildOpenSpace(BakeContext& ctx, const rcConfig& cfg, std::span<const Vec3> vertices,
                                  std::span<const uint32_t> indices) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    const float* verts = nav::Floats(const_cast<Vec3*>(vertices.data()));
    const int nv = int(vertices.size());
    // Same-width signed and unsigned integers may alias; the indices were checked to fit.
    const int* tris = reinterpret_cast<const int*>(indices.data());
    const int nt = int(indices.size() / 3);
    // rcMarkWalkableTriangles only marks triangles that face up within the slope limit, so the
    // rest must start as null. They are still rasterised, and so take up space as walls and
    // ceilings.
    std::vector<unsigned char> areas(size_t(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris, nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris, areas.data(), nt, *solid, cfg.walkableClimb))
        return nullptr;
    // The first filter makes low steps next to walkable ground walkable, the other two take spans
    // away. Run later, it could bring back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
        return nullptr;
    // Erosion must precede the regions, which are grown over walkable cells only: the mesh edge
    // then lies about a radius away from walls, and an agent can be steered as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open))
        return nullptr;
    // Watershed regions make the best polygons for a level of rooms and corridors.
    if (!rcBuildDistanceField(&ctx, *open))
        return nullptr;
    // The border size is 0 because the level is one tile with no neighbours to overlap.
    if (!rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    return open;
}

// Both meshes are set or both are null, so testing mesh alone tells whether BuildPolygons
// succeeded.
struct Polygons {
    PolyMesh mesh;
    PolyMeshDetail detail;
};

Polygons BuildPolygons(BakeContext& ctx, const rcConfig& cfg, rcCompactHeightfield& open) {
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return {};
    Polygons out{PolyMesh(rcAllocPolyMesh()), PolyMeshDetail(rcAllocPolyMeshDetail())};
    if (!out.mesh || !out.detail || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *out.mesh, open, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *out.detail))
        return {};
    for (int i = 0; i < out.mesh->npolys; ++i)
        out.mesh->flags[i] = out.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    return out;
}

// Packs the polygons into one Detour tile (allocated with dtAlloc); null when Detour refuses.
unsigned char* CreateTile(const NavMeshBuildSettings& s, const Polygons& p, int& size) {
    // Zeroed fields leave the tile at grid position 0, 0 with no off-mesh connections. The arrays
    // are only borrowed: Detour copies them into the tile.
    dtNavMeshCreateParams params{};
    params.verts = p.mesh->verts;
    params.vertCount = p.mesh->nverts;
    params.polys = p.mesh->polys;
    params.polyAreas = p.mesh->areas;
    params.polyFlags = p.mesh->flags;
    params.polyCount = p.mesh->npolys;
    params.nvp = p.mesh->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, p.mesh->bmin);
    rcVcopy(params.bmax, p.mesh->bmax);
    params.cs = s.cellSize;
    params.ch = s.cellHeight;
    params.buildBvTree = true;
    unsigned char* tile = nullptr;
    size = 0;
    return dtCreateNavMeshData(&params, &tile, &size) ? tile : nullptr;
}

NavMeshBakeResult Fail(std::string error) {
    NavMeshBakeResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

NavMeshBakeResult BakeNavMesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                              const NavMeshBuildSettings& settings) {
    if (std::string error = CheckSettings(settings); !error.empty())
        return Fail(error);
    if (std::string error = CheckGeometry(vertices, indices); !error.empty())
        return Fail(error);
    const rcConfig cfg = MakeConfig(settings, vertices);
    // The product is taken in 64 bits: 100000 x 100000 cells is 10 billion, past what an int
    // holds.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxColumns)
        return Fail(
            Format("the level spans {} x {} cells of {}; raise cellSize", cfg.width, cfg.height, cfg.cs));

    BakeContext ctx;
    CompactHeightfield open = BuildOpenSpace(ctx, cfg, vertices, indices);
    if (!open)
        return Fail("voxelisation failed: " + ctx.lastError);
    Polygons polygons = BuildPolygons(ctx, cfg, *open);
    if (!polygons.mesh)
        return Fail("polygon building failed: " + ctx.lastError);
    if (polygons.mesh->npolys == 0)
        return Fail("nothing is walkable: no upward face within agentMaxSlope has room for the agent");
    if (polygons.mesh->nverts >= 0xfffe)
        return Fail(
            Format("{} mesh vertices, more than one tile holds; raise cellSize", polygons.mesh->nverts));

    int size = 0;
    unsigned char* tile = CreateTile(settings, polygons, size);
    if (!tile)
        return Fail("Detour could not pack the polygons into a tile");
    NavMeshBakeResult result;
    // CreateNavMesh owns the tile from here, whether or not it succeeds, and writes the reason for
    // a failure straight into the result.
    result.mesh = CreateNavMesh(tile, size, settings, result.error);
    return result;
}

}  // namespace lk
