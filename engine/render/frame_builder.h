#pragma once
#include <vector>

#include "engine/render.h"
#include "engine/render/frame.h"

namespace lk::render {

/// Reads the world's enabled cameras, renderers, lights, emitters, fog and post-processing (and
/// the core's debug lines, which it then clears) into a FrameDesc for the GPU passes. Render
/// phase; reuses the frame's storage, so a steady frame allocates nothing.
class FrameBuilder {
public:
    void Build(World& world, FrameDesc& frame);

private:
    void AddCameras(World& world, FrameDesc& frame);
    void AddDraws(World& world, FrameDesc& frame);
    void AddLights(World& world, FrameDesc& frame);
    void AddParticles(World& world, FrameDesc& frame);
    void AddLines(World& world, FrameDesc& frame);
    static void SetEnvironment(World& world, FrameDesc& frame);
    static void SetPost(World& world, FrameDesc& frame);
    std::vector<Camera*> cameras_;
};

}  // namespace lk::render
