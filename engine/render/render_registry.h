#pragma once
#include <algorithm>
#include <vector>

#include "engine/render.h"

namespace lk::render {

/// The enabled render behaviours of a world, kept up to date by their OnEnable and OnDisable so
/// the renderer never scans every behaviour. A world service; lists are in enabling order.
class RenderRegistry : public Service {
public:
    explicit RenderRegistry(World&) {}

    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<ParticleEmitter*> emitters;
    std::vector<PostProcess*> postProcesses;
    std::vector<RenderSettings*> settings;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end())
            list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end())
            list.erase(it);
    }
};

}  // namespace lk::render
