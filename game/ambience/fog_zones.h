#pragma once
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render.h"

namespace lk {

/// Fog that takes on the air of where the player is: the damp grey-green of the cellar, the dust of
/// the attic, the cold blue of the moonlit yard. Each of `zones` is a box in world space with its
/// fog colour; while the main camera is inside one (the first that holds it), the scene's
/// RenderSettings fade their fog colour towards the zone's, elsewhere back to the colour they had
/// at Start. The fade is exponential in game time (a pause holds it): what is left of the
/// difference shrinks by a factor e every 1 / `fadeSpeed` seconds. Without RenderSettings in the
/// scene it warns once and does nothing.
/// Changes no game state. Update: a box test per zone and a blend; no allocation.
class FogZones : public Behaviour {
    LK_BEHAVIOUR(FogZones)
public:
    struct Zone {
        std::string zoneName;
        Vec3 min{0};
        Vec3 max{0};
        Color fogColor{0, 0, 0, 1};
        bool Contains(Vec3 p) const;
        void Reflect(FieldVisitor& v);
    };

    std::vector<Zone> zones;
    float fadeSpeed = 1.5f;
    Color outsideColor{0, 0, 0, 1};  // the fog's colour outside every zone, taken at Start
    int currentZone = -1;            // the index of the zone the camera is in, -1 outside

    /// The zone holding `p`, or -1.
    int ZoneAt(Vec3 p) const;

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    RenderSettings* settings_ = nullptr;  // the scene's, found at Start
};

}  // namespace lk
