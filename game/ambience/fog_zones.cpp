/*
 * Blends the scene's fog colour a little each frame towards a target chosen by the main camera's
 * position. Start finds the RenderSettings and keeps their colour as the one to return to; without
 * them Update does nothing. The live fog colour is itself the state of the fade, so a change of
 * zone halfway carries on from the shade on screen.
 */
#include "game/ambience/fog_zones.h"

#include <cmath>

namespace lk {

LK_REGISTER_BEHAVIOUR(FogZones)

bool FogZones::Zone::Contains(Vec3 p) const {
    // The faces count as inside, and a box whose min exceeds its max on some axis holds no point.
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

void FogZones::Zone::Reflect(FieldVisitor& v) {
    v.Editor("zoneName", zoneName);
    v.Editor("min", min);
    v.Editor("max", max);
    v.Editor("fogColor", fogColor);
}

void FogZones::Reflect(FieldVisitor& v) {
    v.Editor("zones", zones);
    v.Editor("fadeSpeed", fadeSpeed);
    v.State("outsideColor", outsideColor);
    v.State("currentZone", currentZone);
}

void FogZones::Start() {
    settings_ = RenderSettings::Find(GetWorld());
    if (!settings_) {
        Log::Warning(
            Format("FogZones on '{0}' finds no RenderSettings in the scene to colour", Object().Name()));
        return;
    }
    outsideColor = settings_->fogColor;
}

int FogZones::ZoneAt(Vec3 p) const {
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i].Contains(p))
            return int(i);
    return -1;
}

void FogZones::Update() {
    if (!settings_)
        return;
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera)
        return;
    currentZone = ZoneAt(camera->Object().Position());
    const Color target = currentZone >= 0 ? zones[size_t(currentZone)].fogColor : outsideColor;
    // With fadeSpeed 1.5 and a frame of 0.1 s this is 1 - e^-0.15, about 0.14 of the remaining
    // difference.
    const float k = 1 - std::exp(-fadeSpeed * GetWorld().GetTime().deltaTime);
    Color& fog = settings_->fogColor;
    fog.r += (target.r - fog.r) * k;
    fog.g += (target.g - fog.g) * k;
    fog.b += (target.b - fog.b) * k;
    fog.a += (target.a - fog.a) * k;
}

}  // namespace lk
