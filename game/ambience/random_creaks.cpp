/*
 * Counts game time down and plays a random clip at a random point when the count runs out. Start
 * loads the clips, drops empty points and sets ready_ only if everything needed is there; until
 * then Update returns at once. Point, clip and interval are drawn from the same random_, so the
 * order of the draws is part of what a seed yields.
 */
#include "game/ambience/random_creaks.h"

#include <algorithm>

namespace lk {

LK_REGISTER_BEHAVIOUR(RandomCreaks)

void RandomCreaks::Reflect(FieldVisitor& v) {
    v.Editor("creakSounds", creakSounds);
    v.Editor("creakPoints", creakPoints);
    v.Editor("audioSource", audioSource);
    v.Editor("minInterval", minInterval);
    v.Editor("maxInterval", maxInterval);
    v.Editor("volume", volume);
    v.Editor("seed", seed);
    v.State("timeToNextCreak", timeToNextCreak);
    v.State("creaksPlayed", creaksPlayed);
}

void RandomCreaks::Start() {
    clips_ = LoadClipList(GetWorld(), creakSounds, Object().Name());
    std::erase_if(creakPoints, [](const Ref<SceneObject>& point) { return !point; });
    if (clips_.empty() || creakPoints.empty() || !audioSource) {
        Log::Warning(Format("RandomCreaks on '{0}' needs sounds, points and an audio source; it stays silent",
                            Object().Name()));
        return;
    }
    random_.Seed(uint64_t(seed));
    ready_ = true;
    DrawNextInterval();
}

void RandomCreaks::Update() {
    if (!ready_)
        return;
    timeToNextCreak -= GetWorld().GetTime().deltaTime;
    if (timeToNextCreak > 0)
        return;
    // The interval is drawn afresh and any overshoot is dropped, so one long frame gives at most
    // one creak.
    Creak();
    DrawNextInterval();
}

void RandomCreaks::Creak() {
    SceneObject* point = creakPoints[size_t(random_.Range(0, int(creakPoints.size())))].Get();
    if (!point)
        return;  // destroyed since Start: this creak is skipped, the next draws again
    audioSource->Object().SetPosition(point->Position());
    audioSource->PlayOneShot(clips_[size_t(random_.Range(0, int(clips_.size())))], volume);
    ++creaksPlayed;
}

void RandomCreaks::DrawNextInterval() {
    // Sorting the bounds accepts them swapped: 25 and 8 still draw between 8 and 25.
    timeToNextCreak = random_.Range(std::min(minInterval, maxInterval), std::max(minInterval, maxInterval));
}

}  // namespace lk
