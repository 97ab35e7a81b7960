/*
 * Gets the safe's combination from the letter and later enters it on the dial. ReadTheLetter finds
 * the right note through the safe's own text object, parses the text while the page is open and
 * closes the page again. OpenTheSafe takes those three numbers, brings up the dial view and taps
 * the two halves of the screen. Both retry their taps a few times and judge success by the state
 * the game objects show.
 */
#include "app/autopilot/code_safe_errand.h"

#include <regex>
#include <string>

#include "app/autopilot/ways.h"
#include "engine/ui.h"
#include "game/puzzles/code_safe.h"
#include "game/puzzles/note_interaction.h"

namespace lk::autopilot::safe {

namespace {

// A point in each half of the screen at the dial, as fractions of the window.
constexpr Vec2 kTurnHalf{0.78f, 0.42f};
constexpr Vec2 kEnterHalf{0.23f, 0.42f};

NoteInteraction* FindLetter(World& world, const SafeInteraction& safe) {
    std::vector<NoteInteraction*> notes;
    world.FindObjectsOfType(notes, true);
    // The letter is the note whose page shows the safe's text.
    for (NoteInteraction* note : notes)
        if (const SceneObject* page = note->notePanelEn.Get();
            page && safe.noteText && safe.noteText->Object().IsChildOf(*page))
            return note;
    return nullptr;
}

// Takes the first a-b-c group in the text: "3-7-1" gives {3, 7, 1}. Without a match, code is left
// as it was.
bool ReadCode(const std::string& text, std::vector<int>& code) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"((\d+)-(\d+)-(\d+))")))
        return false;
    code = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
    return true;
}

// A point of the window beside an open page: halfway between its left edge and the screen's.
Vec2 BesideThePage(const SceneObject& page, Vec2 window, const Screen& screen) {
    const RectTransform* rect = page.GetComponent<RectTransform>();
    if (!rect)
        return {20, window.y / 2};
    const ScreenRect& r = rect->WorldRect();
    // The page's edge is in screen pixels and taps are in window pixels: an edge at 400 on a
    // 1600-wide screen is 200 in an 800-wide window, so the tap goes to x = 100. An edge at 20 or
    // less gives x = 10.
    const float left = r.x * window.x / float(screen.width);
    return {left > 20 ? left / 2 : 10, window.y / 2};
}

}  // namespace

PilotTask ReadTheLetter(Pilot& pilot, std::vector<int>& code) {
    World& world = pilot.GetWorld();
    SafeInteraction* safe = SafeInteraction::Instance.Get();
    NoteInteraction* letter = safe ? FindLetter(world, *safe) : nullptr;
    if (!letter)
        co_return false;
    pilot.Hands().Note("read the letter");
    const Vec3 where = letter->Object().Position();
    for (int attempt = 0; attempt < 4 && !letter->isNoteOpen; ++attempt) {
        co_await ways::GoTo(pilot, where, 1.0f);
        co_await pilot.LookAt(where);
        co_await pilot.TapWorld(where);
        co_await pilot.WaitUntil([letter] { return letter->isNoteOpen; }, 0.5f);
    }
    if (!letter->isNoteOpen)
        co_return false;
    co_await pilot.Wait(0.5f);  // the page fades in
    // The result is kept rather than returned at once, so the page gets closed even when no code
    // was found.
    const bool read = ReadCode(safe->noteText->text, code);
    const Vec2 beside = BesideThePage(*letter->notePanelEn.Get(), pilot.WindowSize(), world.GetScreen());
    for (int attempt = 0; attempt < 3 && letter->isNoteOpen; ++attempt) {
        co_await pilot.TapScreen(beside);
        co_await pilot.WaitUntil([letter] { return !letter->isNoteOpen; }, 0.5f);
    }
    co_return read && !letter->isNoteOpen;
}

PilotTask OpenTheSafe(Pilot& pilot, const std::vector<int>& code) {
    SafeInteraction* safe = SafeInteraction::Instance.Get();
    SceneObject* dial = safe ? safe->dialTransform.Get() : nullptr;
    // Exactly three numbers are required; the note below indexes all of them.
    if (!safe || !dial || code.size() != 3)
        co_return false;
    if (safe->isOpened)
        co_return true;
    pilot.Hands().Note("open the safe");
    for (int attempt = 0; attempt < 4 && !safe->isInteracting; ++attempt) {
        co_await ways::GoTo(pilot, dial->Position(), 1.2f);
        co_await pilot.LookAt(dial->Position());
        co_await pilot.TapWorld(dial->Position());
        co_await pilot.WaitUntil([safe] { return safe->isInteracting && !safe->isTransitioning; }, 2);
    }
    if (!safe->isInteracting)
        co_return false;
    pilot.Hands().Note("the dial: " + std::to_string(code[0]) + "-" + std::to_string(code[1]) + "-" +
                       std::to_string(code[2]));
    // In an 800 by 600 window, turning taps land at (624, 252) and entering taps at (184, 252).
    const Vec2 turn = kTurnHalf * pilot.WindowSize(), enter = kEnterHalf * pilot.WindowSize();
    // The first tap turns the dial one step and fixes the turning half.
    co_await pilot.TapScreen(turn);
    for (const int number : code) {
        // The dial is read before each tap instead of counting steps from a known start, so a
        // number already under it needs no turn. In 5-5-2, the second 5 takes only the entering
        // tap if the dial still shows 5. Ten turns is the limit for each number.
        for (int step = 0; step < 10 && safe->NumberUnderDial() != number; ++step) {
            co_await pilot.TapScreen(turn);
            co_await pilot.Wait(0.1f);
        }
        co_await pilot.TapScreen(enter);
        co_await pilot.Wait(0.1f);
    }
    // A wrong entry is not noticed in the loop; it shows here, as the wait running out.
    co_return co_await pilot.WaitUntil(
        [safe] { return safe->isOpened && !safe->isInteracting && !safe->isTransitioning; }, 4);
}

}  // namespace lk::autopilot::safe
