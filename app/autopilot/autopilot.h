#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/lookout.h"
#include "app/autopilot/pilot.h"
#include "app/autopilot/pilot_task.h"
#include "app/autopilot/replay_recorder.h"
#include "engine/core.h"

namespace lk {
class DoorInteractionEscape;
}

namespace lk::autopilot {

/// How an autoplay game ended.
struct Outcome {
    enum class Kind { Escaped, KnockedOutTooOften, GaveUp };
    Kind kind = Kind::GaveUp;
    std::string step;  // GaveUp: the step it could not finish
    float gameSeconds = 0;
    int knockouts = 0;
    int explosions = 0;
    int stars = 0;
    double realSeconds = 0;
    /// "escaped", "knocked out too often" or "gave up at step S", then the figures, on one line.
    std::string Line() const;
};

/// What the autopilot has read in this game, as a player notes it down: the safe's combination
/// from the letter, the switch panel's three switches from the clue card.
struct Notebook {
    std::vector<int> safeCode;
    std::vector<int> switches;
};

/// `latchkey --autoplay`: plays a whole game through the player's own inputs. Each frame, before
/// the world steps, it looks at the scene, decides that frame's touches, joystick and keys, and
/// hands them to the runner as script entries, the same path an `--input` script takes; it writes
/// the same lines to its replay. It plans from the scene (where things are, what they show) and
/// never calls a behaviour. Owned by the runner for one run; a step costs a few scene searches a
/// frame and a path query now and then.
class Autopilot {
public:
    /// `windowSize` is the runner's --size: the pixels a script's positions are in.
    Autopilot(World& world, Vec2 windowSize);
    ~Autopilot();

    bool OpenReplay(const std::string& path, std::string& error) { return hands_.Open(path, error); }
    /// Decides the events of `frame` and adds them to `script`.
    void Decide(int64_t frame, InputScript& script);
    bool Finished() const { return outcome_.has_value(); }
    /// The outcome (a give-up at the current step when the game is cut short).
    Outcome Result() const;

    /// The steps of the escape in order, by the names the outcome line uses.
    static const std::vector<std::string>& StepNames();

private:
    /// What breaks an errand off: the body is down (wait till it comes round), the enemy is
    /// after it (get away from him), or he is near and has not seen it (keep clear of him). The step it broke
    /// off is played again from its start.
    enum class Reaction { None, ComeRound, GetAway, KeepClear };

    /// Plays the steps from the current one on, after the reaction that broke the last off.
    PilotTask PlayTheGame(Reaction first);
    PilotTask React(Reaction reaction);
    Reaction Alarm();
    /// Breaks off whatever runs (its fingers lifted) and starts the game's task afresh.
    void Begin(Reaction first);
    PilotTask RunStep(size_t index);
    void CheckEnd();
    Outcome Figures(Outcome::Kind kind) const;

    World& world_;
    ReplayRecorder hands_;
    Pilot pilot_;
    Lookout lookout_;
    std::optional<PilotTask> game_;
    Reaction reaction_ = Reaction::None;
    float wariAgainAt_ = 0;
    Ref<DoorInteractionEscape> door_;
    Notebook notebook_;
    size_t step_ = 0;
    std::optional<Outcome> outcome_;
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
};

}  // namespace lk::autopilot
