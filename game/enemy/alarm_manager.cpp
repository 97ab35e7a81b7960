/*
 * Records each alarm and passes it on to the subscribers of OnAlarmTriggered.
 */
#include "game/enemy/alarm_manager.h"

#include "game/items/scene_instance.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(AlarmManager)

void AlarmManager::Reflect(FieldVisitor& v) {
    v.State("alarmsTriggered", alarmsTriggered);
    v.State("lastSource", lastSource);
}

void AlarmManager::Awake() {
    ClaimInstance(Instance, *this);
}

void AlarmManager::TriggerAlarm(AlarmSource source) {
    // Written before the event is raised, so subscribers already see this alarm in both fields.
    ++alarmsTriggered;
    lastSource = int(source);
    if (OnAlarmTriggered.SubscriberCount() == 0)
        return;
    OnAlarmTriggered.Raise(source);
}

}  // namespace lk
