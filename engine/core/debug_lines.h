#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace lk {

/// World-space lines for debug views (navigation mesh, paths). Systems add lines each frame when
/// their view is on; the renderer draws and clears them in the render phase. Costs nothing when
/// nobody adds lines.
class DebugLines : public Service {
public:
    explicit DebugLines(World&) {}
    struct Line {
        Vec3 from, to;
        Color color;
    };
    void Add(Vec3 from, Vec3 to, Color color) { lines_.push_back({from, to, color}); }
    const std::vector<Line>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace lk
