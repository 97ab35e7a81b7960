/*
 * Plays the game as one coroutine that walks through a table of steps, and breaks it off when the
 * enemy interferes. Decide is the per-frame entry: it starts the task, replaces it when Alarm
 * reports something more urgent, or resumes it, then checks for an end and delivers the input. The
 * step index and the notebook belong to Autopilot rather than to the task, so they survive a
 * restart and only the interrupted step is repeated. Once an outcome is set, the task is no longer
 * resumed, but input is still delivered.
 */
#include "app/autopilot/autopilot.h"

#include <cstdio>

#include "app/autopilot/code_safe_errand.h"
#include "app/autopilot/errands.h"
#include "app/autopilot/front_end_errand.h"
#include "app/autopilot/hiding.h"
#include "app/autopilot/switch_panel_errand.h"
#include "app/autopilot/ways.h"
#include "engine/ui.h"
#include "game/flow/intro_controller.h"
#include "game/items/pickup_item.h"
#include "game/puzzles/door_interaction_escape.h"

namespace lk::autopilot {

namespace {

// A game the autopilot has not finished in this much game time is given up.
constexpr float kGameTimeLimit = 1800;
// After keeping clear of him, the errand goes on this long before he is shied from again.
constexpr float kWaryAgainSeconds = 5;

DoorInteractionEscape* EscapeDoor(World& world) {
    return world.FindObjectOfType<DoorInteractionEscape>();
}

// The intro hands over control by itself; its skip button, once shown, shortens the wait.
PilotTask WaitOutTheIntro(Pilot& pilot, Notebook&) {
    World& world = pilot.GetWorld();
    IntroController* intro = world.FindObjectOfType<IntroController>();
    // With no intro in the scene, the step succeeds only if there is already a body to control.
    if (!intro)
        co_return pilot.HasBody();
    bool skipped = false;
    const float until = pilot.Time() + 60;
    while (!intro->HasHandedOver()) {
        if (pilot.Time() > until)
            co_return false;
        const Button* skip = intro->skipButton.Get();
        if (!skipped && skip && skip->Object().ActiveInHierarchy() && skip->IsInteractable()) {
            if (const RectTransform* rect = skip->Object().GetComponent<RectTransform>()) {
                co_await pilot.TapElement(*rect);
                skipped = true;
                // Back to the handover test; with skipped set, the button is not tapped a second
                // time.
                continue;
            }
        }
        co_await pilot.Clock().NextFrame();
    }
    co_return true;
}

SceneObject* LeverSocket(World& world, const char* colour) {
    return world.FindByPath(std::string("CellarMachines/LeverMachine/") + colour + "Socket");
}

// With all three lamps lit, the door lets the player out when the body walks up to it.
PilotTask WalkOut(Pilot& pilot, Notebook&) {
    World& world = pilot.GetWorld();
    DoorInteractionEscape* door = EscapeDoor(world);
    if (!door || !DoorInteractionEscape::AreAllIndicatorsActive())
        co_return false;
    // Neither walk's result is checked: only the results screen counts as success. The first leg
    // stops at half the activation distance and the second heads straight for the door.
    const Vec3 point = door->Object().Position();
    co_await ways::GoTo(pilot, point, door->activationDistance * 0.5f);
    co_await pilot.WalkTo(point, 0.1f, 3);
    co_return co_await pilot.WaitUntil([door] { return door->resultsDisplayed; }, 30);
}

struct Step {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. What one step
    // reads for another has to pass through the Notebook.
    PilotTask (*play)(Pilot&, Notebook&);
};

// The scissors come first: they cut the arrow traps' wires and open the hatch.
PilotTask FetchScissors(Pilot& pilot, Notebook&) {
    const bool picked = co_await errands::PickUp(pilot, "Scissors");
    if (!picked)
        co_return false;
    co_return co_await errands::TakeIntoHand(pilot, "Scissors");
}

// Not a coroutine itself: it looks up the socket when the step starts and returns FitPart's task.
// A null socket is passed on, since FitPart accepts it for a part already fitted. FitPart takes
// the name as a string_view, so the text must outlive the task, as the table's literals do.
PilotTask FitValve(Pilot& pilot, const char* name, const char* socketTag) {
    return errands::FitPart(pilot, name, pilot.GetWorld().FindWithTag(socketTag));
}

PilotTask FitLever(Pilot& pilot, const char* name, const char* colour) {
    return errands::FitPart(pilot, name, LeverSocket(pilot.GetWorld(), colour));
}

// Order matters: the letter fills safeCode before the safe uses it, and the clue card fills
// switches before the switch panel does. The names also appear in the log, in StepNames and in the
// outcome line.
const Step kSteps[] = {
    {"main menu", [](Pilot& p, Notebook&) { return front_end::IntoTheGame(p); }},
    {"intro", WaitOutTheIntro},
    {"scissors", FetchScissors},
    {"wires", [](Pilot& p, Notebook&) { return ways::CutEveryWire(p); }},
    {"valve 2", [](Pilot& p, Notebook&) { return FitValve(p, "Valve2", "ValveTrigger2"); }},
    {"red lever", [](Pilot& p, Notebook&) { return FitLever(p, "RedLever", "Red"); }},
    {"letter", [](Pilot& p, Notebook& n) { return safe::ReadTheLetter(p, n.safeCode); }},
    {"blue lever", [](Pilot& p, Notebook&) { return FitLever(p, "BlueLever", "Blue"); }},
    {"safe", [](Pilot& p, Notebook& n) { return safe::OpenTheSafe(p, n.safeCode); }},
    {"clue card", [](Pilot& p, Notebook& n) { return panel::ReadTheClue(p, n.switches); }},
    {"valve 1", [](Pilot& p, Notebook&) { return FitValve(p, "Valve1", "ValveTrigger1"); }},
    {"yellow lever", [](Pilot& p, Notebook&) { return FitLever(p, "YellowLever", "Yellow"); }},
    {"switch panel", [](Pilot& p, Notebook& n) { return panel::SetTheSwitches(p, n.switches); }},
    {"escape door", WalkOut},
};

}  // namespace

std::string Outcome::Line() const {
    // Indexed by the enum's value, so the order must match Outcome::Kind.
    const char* kinds[] = {"escaped", "knocked out too often", "gave up at step "};
    std::string line = kinds[int(kind)];
    if (kind == Kind::GaveUp)
        line += step;
    char figures[200];
    // The last figure is game time over real time: 600 s played in 12 s prints 50x. A real time of
    // zero prints 0x instead of dividing by it.
    std::snprintf(figures, sizeof figures,
                  ": game time %.1f s, knockouts %d, explosions %d, stars %d, real time %.2f s (%.0fx)",
                  double(gameSeconds), knockouts, explosions, stars, realSeconds,
                  realSeconds > 0 ? double(gameSeconds) / realSeconds : 0.0);
    return line + figures;
}

const std::vector<std::string>& Autopilot::StepNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Step& s : kSteps)
            n.emplace_back(s.name);
        return n;
    }();
    return names;
}

// Members are built in the order the header declares them: hands_ must stay before pilot_, and
// pilot_ before lookout_, because each is passed to the next.
Autopilot::Autopilot(World& world, Vec2 windowSize)
    : world_(world), pilot_(world, hands_, windowSize), lookout_(world, pilot_) {}

Autopilot::~Autopilot() = default;

PilotTask Autopilot::RunStep(size_t index) {
    return kSteps[index].play(pilot_, notebook_);
}

PilotTask Autopilot::PlayTheGame(Reaction first) {
    reaction_ = first;
    // reaction_ stays set while React runs, so Alarm can tell which alarms may interrupt it.
    // React's result changes only the log line; the step is played again either way.
    if (first != Reaction::None) {
        const bool reacted = co_await React(first);
        Log::Info(std::string("Autoplay: ") + (reacted ? "back to step " : "no way out; back to step ") +
                  kSteps[step_].name);
    }
    reaction_ = Reaction::None;
    // step_ moves on only after a step succeeds, so a break leaves it on the step to repeat. A
    // failed step ends the task, which CheckEnd then takes as giving up.
    for (; step_ < std::size(kSteps); ++step_) {
        hands_.Note(std::string("step: ") + kSteps[step_].name);
        Log::Info(std::string("Autoplay: step ") + kSteps[step_].name);
        const bool done = co_await RunStep(step_);
        if (!done)
            co_return false;
    }
    co_return true;
}

PilotTask Autopilot::React(Reaction reaction) {
    if (reaction == Reaction::ComeRound) {
        hands_.Note("knocked out: wait to come round");
        const bool up = co_await pilot_.WaitUntil([this] { return !lookout_.Down(); }, 120);
        co_await pilot_.Wait(1);
        co_return up;
    }
    if (reaction == Reaction::KeepClear) {
        const bool clear = co_await hiding::KeepClear(pilot_, lookout_);
        // Kept clear as well as it could: on with the errand a while, whatever he does.
        wariAgainAt_ = pilot_.Time() + kWaryAgainSeconds;
        co_return clear;
    }
    co_return co_await hiding::GetAway(pilot_, lookout_);
}

// Ranks the alarms against the reaction under way. Being down interrupts everything but ComeRound
// itself, a chase interrupts a step or KeepClear, and nearness interrupts only a step. So a chase
// that begins during KeepClear turns it into GetAway, while nearness during GetAway changes
// nothing.
Autopilot::Reaction Autopilot::Alarm() {
    if (reaction_ != Reaction::ComeRound && lookout_.Down())
        return Reaction::ComeRound;
    if ((reaction_ == Reaction::None || reaction_ == Reaction::KeepClear) && lookout_.Chased())
        return Reaction::GetAway;
    // If KeepClear ended at 100 s, nearness counts again only after 105 s; a chase is not held
    // back by this.
    if (reaction_ == Reaction::None && pilot_.Time() > wariAgainAt_ && hiding::TooNear(pilot_, lookout_))
        return Reaction::KeepClear;
    return Reaction::None;
}

void Autopilot::Begin(Reaction first) {
    if (game_) {
        // The old task goes first, then the clock and the hands are cleared of what it left, all
        // before the new task starts.
        game_.reset();
        pilot_.Clock().Forget();
        hands_.LetGo();
    }
    game_.emplace(PlayTheGame(first));
    game_->Start();
}

void Autopilot::Decide(int64_t frame, InputScript& script) {
    hands_.SetFrame(frame);
    if (!outcome_) {
        if (!game_)
            Begin(Reaction::None);
        else if (const Reaction alarm = Alarm(); alarm != Reaction::None)
            Begin(alarm);
        else
            pilot_.Clock().Resume();
        // Needs game_ to be set, which the branches above ensure from the first frame on.
        CheckEnd();
    }
    hands_.Deliver(script);
}

void Autopilot::CheckEnd() {
    // Looked up until found, since play may begin in the main menu.
    if (!door_)
        door_ = EscapeDoor(world_);
    const DoorInteractionEscape* door = door_.Get();
    // Tested before the task's end and the time limit: WalkOut finishes when the results show, and
    // that must count as an escape, not as giving up.
    if (door && door->resultsDisplayed)
        outcome_ = Figures(door->isKnockedOut ? Outcome::Kind::KnockedOutTooOften : Outcome::Kind::Escaped);
    else if (game_->Done() || pilot_.Time() > kGameTimeLimit)
        outcome_ = Figures(Outcome::Kind::GaveUp);
}

Outcome Autopilot::Figures(Outcome::Kind kind) const {
    Outcome o;
    o.kind = kind;
    // Past the last step there is no table entry to name.
    o.step = step_ < std::size(kSteps) ? kSteps[step_].name : "end";
    o.gameSeconds = pilot_.Time();
    o.explosions = PickupItem::explosivesDetonated;
    // The door counts the faints with the knockouts, as its results screen shows them.
    if (const DoorInteractionEscape* door = EscapeDoor(world_)) {
        o.knockouts = door->currentKnockouts;
        // A star counts only once the results show and its colour differs from the inactive one:
        // two recoloured stars out of three give 2. Without a door, knockouts and stars stay 0.
        for (const Ref<Image>* star : {&door->firstStar, &door->secondStar, &door->thirdStar})
            if (const Image* image = star->Get();
                image && door->resultsDisplayed && image->color != door->inactiveStarColor)
                ++o.stars;
    }
    o.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    return o;
}

// Before an end is decided, the figures are taken afresh at each call; afterwards the stored ones
// are returned.
Outcome Autopilot::Result() const {
    return outcome_ ? *outcome_ : Figures(Outcome::Kind::GaveUp);
}

}  // namespace lk::autopilot
