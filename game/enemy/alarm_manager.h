#pragma once
#include "engine/core.h"

namespace lk {

/// Carries a failed puzzle's alarm to the enemy. One per game scene, reached through `Instance`,
/// which it claims at creation (before any Start runs, so the enemy finds it whatever the order);
/// a second manager destroys its own object. `TriggerAlarm` is a plain synchronous call: the
/// subscribers' reactions have run when it returns. The sirens and bells belong to the sources.
/// No frame work.
class AlarmManager : public Behaviour {
    LK_BEHAVIOUR(AlarmManager)
public:
    enum class AlarmSource { Panel = 0, Safe = 1 };

    static inline Ref<AlarmManager> Instance;
    Event<AlarmSource> OnAlarmTriggered;

    /// Raises OnAlarmTriggered(source); with no live subscriber nothing happens.
    void TriggerAlarm(AlarmSource source);

    // How many alarms went off this game and the last one's source (-1: none yet), so a dump
    // shows the alarm; only TriggerAlarm writes them.
    int alarmsTriggered = 0;
    int lastSource = -1;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

using AlarmSource = AlarmManager::AlarmSource;

}  // namespace lk
