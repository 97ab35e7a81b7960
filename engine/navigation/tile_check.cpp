#include "engine/navigation/tile_check.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include "engine/core/format.h"

namespace lk::nav {

namespace {

bool Finite(const float* values, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Detour measures squared distances to edges and keeps the nearest below FLT_MAX: a vertex far
// enough out makes every distance infinite, none is kept and it follows a null edge. A mesh baked
// from a scene lies well inside these thousand kilometres, and its squares stay far from overflowing.
constexpr float kFarthestCoordinate = 1e6f;

// A bake writes the bounds of its own corners and detail points, so each lies inside them (the
// detail heights sit a cell above the ground, within the headroom the bounds keep for the agent);
// the slack only forgives rounding.
constexpr float kBoundsSlack = 1.0f;

struct Bounds {
    const float* min;
    const float* max;
    bool Hold(const float* points, size_t count) const {
        for (size_t i = 0; i < count; ++i)
            for (int axis = 0; axis < 3; ++axis) {
                const float v = points[3 * i + size_t(axis)];
                if (!(v >= min[axis] - kBoundsSlack && v <= max[axis] + kBoundsSlack))
                    return false;
            }
        return true;
    }
};

// The tables of a tile in the order Detour lays them out, each padded to four bytes.
struct Layout {
    size_t header, verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons;
    size_t Total() const {
        return header + verts + polys + links + detailMeshes + detailVerts + detailTris + bvTree +
               offMeshCons;
    }
};

Layout LayoutOf(const dtMeshHeader& h) {
    auto padded = [](size_t bytes) { return size_t(dtAlign4(int(bytes))); };
    return {padded(sizeof(dtMeshHeader)),
            padded(sizeof(float) * 3 * size_t(h.vertCount)),
            padded(sizeof(dtPoly) * size_t(h.polyCount)),
            padded(sizeof(dtLink) * size_t(h.maxLinkCount)),
            padded(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)),
            padded(sizeof(float) * 3 * size_t(h.detailVertCount)),
            padded(4 * size_t(h.detailTriCount)),
            padded(sizeof(dtBVNode) * size_t(h.bvNodeCount)),
            padded(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount))};
}

std::string CheckHeader(const dtMeshHeader& h, int size) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return "not a Detour tile of this version";
    if (h.x != 0 || h.y != 0 || h.layer != 0)
        return "a tile away from the grid's origin, where a mesh of one tile has it";
    // Each count below a million keeps the sizes far from overflowing.
    constexpr int kMaxCount = 1 << 20;
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > kMaxCount)
            return Format("a count of {} in its header", count);
    if (LayoutOf(h).Total() != size_t(size))
        return Format("its tables take {} bytes, the tile has {}", long(LayoutOf(h).Total()), size);
    // As a bake lays them out: the ground polygons first, each with its detail mesh (Detour reads
    // it without asking), then one polygon per off-mesh link.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.offMeshConCount != h.polyCount - h.offMeshBase)
        return "off-mesh links that do not follow its ground polygons";
    if (h.detailMeshCount != h.offMeshBase)
        return "a detail mesh count unlike its ground polygon count";
    const float scalars[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !Finite(scalars, 4))
        return "a bound or an agent size that is not a finite number";
    for (int axis = 0; axis < 3; ++axis) {
        if (h.bmin[axis] > h.bmax[axis])
            return "bounds whose minimum lies above their maximum";
        if (std::fabs(h.bmin[axis]) > kFarthestCoordinate || std::fabs(h.bmax[axis]) > kFarthestCoordinate)
            return "bounds a thousand kilometres or more from the origin";
    }
    return "";
}

}  // namespace

std::string CheckTileData(const unsigned char* data, int size) {
    if (!data || size < int(sizeof(dtMeshHeader)))
        return "shorter than a tile header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof(h));
    if (std::string problem = CheckHeader(h, size); !problem.empty())
        return problem;
    const Layout layout = LayoutOf(h);
    const unsigned char* at = data + layout.header;
    const auto* verts = reinterpret_cast<const float*>(at);
    const auto* polys = reinterpret_cast<const dtPoly*>(at += layout.verts);
    at += layout.polys + layout.links;
    const auto* details = reinterpret_cast<const dtPolyDetail*>(at);
    const auto* detailVerts = reinterpret_cast<const float*>(at += layout.detailMeshes);
    const auto* detailTris = at += layout.detailVerts;
    const auto* nodes = reinterpret_cast<const dtBVNode*>(at += layout.detailTris);
    const auto* links = reinterpret_cast<const dtOffMeshConnection*>(at += layout.bvTree);

    if (!Finite(verts, 3 * size_t(h.vertCount)) || !Finite(detailVerts, 3 * size_t(h.detailVertCount)))
        return "a vertex that is not a finite number";
    const Bounds bounds{h.bmin, h.bmax};
    if (!bounds.Hold(verts, size_t(h.vertCount)) || !bounds.Hold(detailVerts, size_t(h.detailVertCount)))
        return "a vertex outside its bounds";
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        const bool offMesh = i >= h.offMeshBase;
        if (p.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
            return Format("polygon {} is of the wrong kind for its place", i);
        if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
            return Format("polygon {} has {} corners", i, int(p.vertCount));
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount)
                return Format("polygon {} names vertex {} of {}", i, int(p.verts[j]), h.vertCount);
            // A neighbour inside the tile is its index plus one; external links are flagged.
            const unsigned nei = p.neis[j];
            if (!(nei & DT_EXT_LINK) && nei > unsigned(h.polyCount))
                return Format("polygon {} borders polygon {} of {}", i, int(nei) - 1, h.polyCount);
        }
        if (offMesh)
            continue;
        const dtPolyDetail& d = details[i];
        if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
            size_t(d.triBase) + d.triCount > size_t(h.detailTriCount))
            return Format("the detail of polygon {} lies outside its tables", i);
        // A polygon of n corners is covered by n - 2 triangles at least; Detour finds heights on them.
        if (d.triCount < p.vertCount - 2)
            return Format("polygon {} has {} detail triangles for its {} corners", i, int(d.triCount),
                          int(p.vertCount));
        // Detour walks the outline through the triangles' boundary edges: a polygon with none has
        // no outline, and a point beside it has nowhere to go.
        constexpr unsigned char kAnyBoundaryEdge =
            DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;
        bool outlined = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* triangle = detailTris + 4 * (size_t(d.triBase) + size_t(t));
            for (int k = 0; k < 3; ++k)
                if (triangle[k] >= p.vertCount + d.vertCount)
                    return Format("a detail triangle of polygon {} names a corner it lacks", i);
            outlined = outlined || (triangle[3] & kAnyBoundaryEdge) != 0;
        }
        if (!outlined)
            return Format("the detail triangles of polygon {} have no outline", i);
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        // A leaf names its polygon; an inner node says how many nodes to skip past its subtree.
        const int i = nodes[n].i;
        if (i >= 0 ? i >= h.polyCount : int64_t(n) - i > h.bvNodeCount)
            return Format("bounding volume node {} points outside the tree", n);
    }
    for (int c = 0; c < h.offMeshConCount; ++c)
        if (links[c].poly != h.offMeshBase + c || !bounds.Hold(links[c].pos, 2) ||
            !(links[c].rad >= 0 && links[c].rad <= 2 * kFarthestCoordinate))
            return Format("off-mesh link {} is out of range", c);
    return "";
}

}  // namespace lk::nav
