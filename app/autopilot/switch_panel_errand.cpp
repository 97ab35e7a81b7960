/*
 * Solves the switch puzzle in two coroutines joined by a list of switch indexes: the first fills
 * it from the lit marks on the clue card, the second turns those levers on. Run them in that
 * order, and keep the vector alive until each task ends, since both hold it by reference. Taps are
 * retried a limited number of times, and the game's own state decides whether one worked.
 */
#include "app/autopilot/switch_panel_errand.h"

#include "app/autopilot/ways.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/puzzles/note_interaction.h"
#include "game/puzzles/panel_door.h"
#include "game/puzzles/switch.h"
#include "game/puzzles/switch_manager.h"

namespace lk::autopilot::panel {

namespace {

// A lit mark is yellow-green; an unlit one is the card's dull ink.
bool IsLitMark(const Image& mark) {
    // All three limits must hold: (0.6, 0.9, 0.1) counts as lit, while white fails on both blue
    // and red.
    return mark.color.g > 0.8f && mark.color.b < 0.3f && mark.color.r < 0.8f;
}

// Picks the note whose page holds the manager's first indicator, so other notes are passed over.
// Null when there are no indicators or no page contains that one.
NoteInteraction* FindClueCard(World& world, const SwitchManager& manager) {
    std::vector<NoteInteraction*> notes;
    world.FindObjectsOfType(notes, true);
    const Image* mark = manager.uiIndicators.empty() ? nullptr : manager.uiIndicators.front().Get();
    for (NoteInteraction* note : notes)
        if (const SceneObject* page = note->notePanelEn.Get();
            page && mark && mark->Object().IsChildOf(*page))
            return note;
    return nullptr;
}

// Where a collider's box shows its middle, for a tap.
Vec3 MiddleOf(const SceneObject& object) {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    return box ? object.TransformPoint(box->center) : object.Position();
}

}  // namespace

PilotTask ReadTheClue(Pilot& pilot, std::vector<int>& switches) {
    SwitchManager* manager = SwitchManager::Instance.Get();
    NoteInteraction* card = manager ? FindClueCard(pilot.GetWorld(), *manager) : nullptr;
    if (!card)
        co_return false;
    pilot.Hands().Note("read the clue card");
    const Vec3 where = MiddleOf(card->Object());
    // The results of walking and tapping are ignored; only `isNoteOpen` ends the loop early.
    for (int attempt = 0; attempt < 4 && !card->isNoteOpen; ++attempt) {
        co_await ways::GoTo(pilot, where, 0.9f);
        co_await pilot.LookAt(where);
        co_await pilot.TapWorld(where);
        co_await pilot.WaitUntil([card] { return card->isNoteOpen; }, 0.5f);
    }
    if (!card->isNoteOpen)
        co_return false;
    co_await pilot.Wait(0.5f);
    switches.clear();
    // The index is the mark's place in the list, counted from 0, and a missing mark still uses up
    // its number: marks lit at 0, 2 and 5 give {0, 2, 5}.
    for (size_t i = 0; i < manager->uiIndicators.size(); ++i)
        if (const Image* mark = manager->uiIndicators[i].Get(); mark && IsLitMark(*mark))
            switches.push_back(int(i));
    const Vec2 beside{20, pilot.WindowSize().y / 2};
    for (int attempt = 0; attempt < 3 && card->isNoteOpen; ++attempt) {
        co_await pilot.TapScreen(beside);
        co_await pilot.WaitUntil([card] { return !card->isNoteOpen; }, 0.5f);
    }
    // A false return can still leave indexes in `switches`, so the caller must go by the result
    // and not by the list.
    co_return switches.size() == 3 && !card->isNoteOpen;
}

PilotTask SetTheSwitches(Pilot& pilot, const std::vector<int>& switches) {
    SwitchManager* manager = SwitchManager::Instance.Get();
    if (!manager || switches.empty())
        co_return false;
    if (manager->IsCombinationCorrect())
        co_return true;
    PanelDoor* cover = pilot.GetWorld().FindObjectOfType<PanelDoor>();
    pilot.Hands().Note("set the switch panel");
    if (cover && !cover->isDoorOpen) {
        const Vec3 middle = MiddleOf(cover->Object());
        co_await ways::GoTo(pilot, middle, 1.0f);
        for (int attempt = 0; attempt < 3 && !cover->isDoorOpen; ++attempt) {
            co_await pilot.LookAt(middle);
            co_await pilot.TapWorld(middle);
            co_await pilot.WaitUntil([cover] { return cover->isDoorOpen && !cover->isAnimating; }, 2);
        }
    }
    for (const int number : switches) {
        // The cast turns a negative number into a huge one, so this one comparison rejects both
        // ends of the range.
        if (size_t(number) >= manager->switches.size() || !manager->switches[size_t(number)])
            co_return false;
        Switch* lever = manager->switches[size_t(number)].Get();
        const Vec3 middle = MiddleOf(lever->Object());
        co_await pilot.WalkTo(middle, 0.9f);
        // A lever already on gets no tap. One that stays off after three tries doesn't end the
        // errand; the check at the end settles it.
        for (int attempt = 0; attempt < 3 && !lever->IsOn(); ++attempt) {
            co_await pilot.LookAt(middle, 1);
            co_await pilot.TapWorld(middle);
            co_await pilot.Wait(0.4f);
        }
    }
    co_return co_await pilot.WaitUntil([manager] { return manager->IsCombinationCorrect(); }, 2);
}

}  // namespace lk::autopilot::panel
