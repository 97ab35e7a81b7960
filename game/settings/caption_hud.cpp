/*
 * Mirrors the active captions of the audio service onto a fixed set of screen lines and edge arcs.
 * Start checks the lists and binds the lines before anything is switched on; after that LateUpdate
 * hands the active captions to ShowCaptions, which refreshes or frees the lines in use and then
 * gives free lines to new captions. lines_, lines and arcs go by the same index. A line's key
 * marks it as taken or free, and nearly every step here turns on it.
 */
#include "game/settings/caption_hud.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(CaptionHud)

namespace {

const char* EdgeName(int edge) {
    // The names follow the order of Edge, so the two must change together.
    static const char* const kNames[] = {"", "Right", "Top", "Left", "Bottom"};
    return kNames[edge];
}

}  // namespace

void CaptionHud::Reflect(FieldVisitor& v) {
    v.Editor("captionKeys", captionKeys);
    v.Editor("engTexts", engTexts);
    v.Editor("rusTexts", rusTexts);
    v.Editor("lines", lines);
    v.Editor("arcs", arcs);
    v.Editor("arcArea", arcArea);
    v.Editor("arcRight", arcRight);
    v.Editor("arcUp", arcUp);
    v.Editor("arcLeft", arcLeft);
    v.Editor("arcDown", arcDown);
    v.Editor("arcSize", arcSize);
    v.Editor("arcInset", arcInset);
    v.Editor("arcMinAlpha", arcMinAlpha);
    v.Editor("hearingThreshold", hearingThreshold);
    v.State("captionsOn", captionsOn);
    ReflectShown(v);
}

// What the player sees now, so a dump shows it: never loaded.
void CaptionHud::ReflectShown(FieldVisitor& v) const {
    // Free lines are left out of all three lists, so entry n of each describes the same line,
    // though n need not be that line's own index. The visitor gets only these local copies and
    // cannot alter lines_.
    std::vector<std::string> shownCaptions, arcEdges;
    std::vector<float> arcAlphas;
    for (const Line& line : lines_) {
        if (line.key.empty())
            continue;
        shownCaptions.push_back(line.text ? line.text->text : std::string());
        arcEdges.emplace_back(EdgeName(int(line.edge)));
        arcAlphas.push_back(line.arcAlpha);
    }
    v.State("shownCaptions", shownCaptions);
    v.State("arcEdges", arcEdges);
    v.State("arcAlphas", arcAlphas);
}

void CaptionHud::Start() {
    captions_ = &GetWorld().GetService<Captions>();
    captions_->GetSettings().hearingThreshold = hearingThreshold;
    // A failed check leaves started_ false, so LateUpdate does nothing even if the captions are
    // switched on later.
    if (!CheckLists())
        return;
    TakeLines();
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        manager->OnLanguageChanged.Subscribe(this, &CaptionHud::OnLanguageChanged);
    started_ = true;
    SetCaptionsOn(GetWorld().Preferences().GetInt(kPreferenceKey, 0) != 0);
}

void CaptionHud::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        manager->OnLanguageChanged.Unsubscribe(this, &CaptionHud::OnLanguageChanged);
    // The service outlives the scene: the next scene's own HUD decides again.
    if (Captions* captions = GetWorld().FindService<Captions>())
        captions->SetEnabled(false);
}

bool CaptionHud::CheckLists() const {
    // Only a mismatch here stops the captions, because FindText uses a position in captionKeys to
    // index both text lists. The faults below cost a line or an arc at most and are just logged.
    if (engTexts.size() != captionKeys.size() || rusTexts.size() != captionKeys.size()) {
        Log::Error(
            Format("CaptionHud: {0} caption keys, {1} English and {2} Russian texts; each key needs "
                   "one of each",
                   captionKeys.size(), engTexts.size(), rusTexts.size()));
        return false;
    }
    if (lines.empty())
        Log::Warning("CaptionHud: no lines to show captions on");
    if (arcs.size() != lines.size())
        Log::Warning(Format("CaptionHud: {0} arcs for {1} lines; lines without one show no direction",
                            arcs.size(), lines.size()));
    if (!arcArea && !arcs.empty())
        Log::Warning("CaptionHud: no arcArea, so no arcs are shown");
    return true;
}

void CaptionHud::TakeLines() {
    lines_.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines_[i];
        if (SceneObject* object = lines[i].Get()) {
            line.group = object->GetComponent<CanvasGroup>();
            line.text = object->GetComponentInChildren<Text>();
        }
        if (!line.group || !line.text)
            Log::Warning(
                Format("CaptionHud: line {0} needs a CanvasGroup and a Text below it; it stays unused", i));
        // Hides the line and its arc, whatever alpha the scene gave them, until a caption takes
        // the line.
        FreeLine(i);
    }
}

void CaptionHud::SetCaptionsOn(bool on) {
    captionsOn = on;
    GetWorld().GetService<Captions>().SetEnabled(on);
    if (Canvas* canvas = GetComponent<Canvas>())
        canvas->SetEnabled(on);
    // LateUpdate returns early while captions are off, so the lines are emptied here; otherwise
    // they would hold old captions until the next switch on.
    if (!on)
        for (size_t i = 0; i < lines_.size(); ++i)
            FreeLine(i);
}

void CaptionHud::LateUpdate() {
    // captionsOn alone is not enough: SetCaptionsOn can be called before Start, while captions_ is
    // still null.
    if (!captionsOn || !started_)
        return;
    ShowCaptions(captions_->Active());
}

void CaptionHud::ShowCaptions(std::span<const Captions::Caption> captions) {
    // Lines in use go first, so one whose caption has just ended is free for a new caption in the
    // same frame.
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].key.empty())
            continue;
        const auto shown = std::find_if(captions.begin(), captions.end(),
                                        [&](const Captions::Caption& c) { return c.key == lines_[i].key; });
        if (shown == captions.end())
            FreeLine(i);
        else
            ShowLine(i, *shown);
    }
    // A caption that finds no free line is tried again each frame for as long as it stays active.
    for (const Captions::Caption& caption : captions)
        if (!LineShowing(caption.key))
            TakeLine(caption);
}

CaptionHud::Line* CaptionHud::LineShowing(std::string_view key) {
    for (Line& line : lines_)
        if (line.key == key)
            return &line;
    return nullptr;
}

// The lowest free line, so a lone caption always sits in the same place.
void CaptionHud::TakeLine(const Captions::Caption& caption) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (!line.key.empty() || !line.group || !line.text)
            continue;
        const std::string* text = FindText(caption.key);
        // Without a text no other line would help either, so the search ends and the line stays
        // free.
        if (!text)
            return;
        line.key = caption.key;
        line.text->SetText(*text);
        ShowLine(i, caption);
        return;
    }
}

void CaptionHud::ShowLine(size_t index, const Captions::Caption& caption) {
    Line& line = lines_[index];
    // The group needs no test, since TakeLine gives captions only to lines that have both a group
    // and a text.
    line.group->alpha = caption.alpha;
    Image* arc = index < arcs.size() ? arcs[index].Get() : nullptr;
    // Decided anew each frame, so an arc goes out at once when its caption is no longer
    // positional.
    if (arc && arcArea && caption.positional)
        PlaceArc(index, caption);
    else if (arc) {
        arc->color.a = 0;
        line.edge = Edge::None;
        line.arcAlpha = 0;
    }
}

// Follows the sound's direction from the middle of arcArea to the first edge it meets. In a 1600
// by 900 area, direction (0.8, 0.6) reaches a side after 800 / 0.8 = 1000 units and the top after
// 450 / 0.6 = 750, so the arc goes to the top edge at x = 800 + 0.8 × 750 = 1400. ShowLine has
// already checked that the arc and arcArea exist.
void CaptionHud::PlaceArc(size_t index, const Captions::Caption& caption) {
    Line& line = lines_[index];
    Image& arc = *arcs[index];
    // On screen the right ear's side is right and ahead is up; a sound straight above or below
    // the listener points nowhere.
    const Vec2 heard(caption.pan, caption.ahead);
    const float strength = glm::length(heard);
    // This also keeps the division below away from zero.
    if (strength < 0.1f) {
        arc.color.a = 0;
        line.edge = Edge::None;
        line.arcAlpha = 0;
        return;
    }
    const Vec2 direction = heard / strength;
    const Vec2 size = arcArea->Size();
    const Vec2 half = size * 0.5f;
    // Stands for a pair of edges the direction runs almost parallel to, so the other pair wins the
    // comparison. Both cannot be infinite, as the direction has length 1.
    constexpr float kNever = std::numeric_limits<float>::infinity();
    // How far along the direction from the middle each pair of edges lies: the nearer is met.
    const float toSide = std::abs(direction.x) > 1e-4f ? half.x / std::abs(direction.x) : kNever;
    const float toEnd = std::abs(direction.y) > 1e-4f ? half.y / std::abs(direction.y) : kNever;
    RectTransform* rect = arc.GetRectTransform();
    if (!rect)
        return;
    Edge edge;
    Vec2 at;
    if (toSide <= toEnd) {
        edge = direction.x > 0 ? Edge::Right : Edge::Left;
        // Half the arc's length plus the inset, 156 with the defaults, keeps its ends inside the
        // area. In an area shorter than that, the min holds the margin at the middle, since
        // std::clamp needs its lower bound not to exceed the upper.
        const float margin = std::min(half.y, arcSize.y * 0.5f + arcInset);
        at = Vec2(direction.x > 0 ? size.x - arcInset : arcInset,
                  std::clamp(half.y + direction.y * toSide, margin, size.y - margin));
        // The pivot is on the arc's outer side, so its thickness extends inwards from the inset.
        rect->pivot = Vec2(direction.x > 0 ? 1 : 0, 0.5f);
        rect->sizeDelta = arcSize;
    } else {
        edge = direction.y > 0 ? Edge::Top : Edge::Bottom;
        const float margin = std::min(half.x, arcSize.y * 0.5f + arcInset);
        at = Vec2(std::clamp(half.x + direction.x * toEnd, margin, size.x - margin),
                  direction.y > 0 ? size.y - arcInset : arcInset);
        rect->pivot = Vec2(0.5f, direction.y > 0 ? 1 : 0);
        // Along the top and bottom the length runs sideways, so the default arc becomes 300 wide
        // and 48 high.
        rect->sizeDelta = Vec2(arcSize.y, arcSize.x);
    }
    // `at` is measured from a corner of the area, not from its middle, hence anchors at zero.
    rect->anchorMin = rect->anchorMax = Vec2(0);
    rect->anchoredPosition = at;
    // The sprite is changed only when the arc moves to another edge. The array follows the order
    // of Edge; its null entry for None is not reached, as a real edge has been chosen by now.
    if (edge != line.edge) {
        const Asset<Sprite>* sprites[] = {nullptr, &arcRight, &arcUp, &arcLeft, &arcDown};
        arc.SetSprite(sprites[int(edge)]->data);
        line.edge = edge;
    }
    // Spreads the brightness over arcMinAlpha to 1: with a minimum of 0.25, a brightness of 0.5
    // gives 0.625, and a caption faded to half brings that to 0.3125.
    const float brightness = arcMinAlpha + (1 - arcMinAlpha) * captions_->Brightness(caption.loudness);
    line.arcAlpha = brightness * caption.alpha;
    arc.color.a = line.arcAlpha;
}

// Also called for lines that TakeLines found incomplete, hence the tests. The old text stays in
// place, hidden by the zero alpha, until TakeLine replaces it.
void CaptionHud::FreeLine(size_t index) {
    Line& line = lines_[index];
    line.key = {};
    line.edge = Edge::None;
    line.arcAlpha = 0;
    if (line.group)
        line.group->alpha = 0;
    if (index < arcs.size() && arcs[index])
        arcs[index]->color.a = 0;
}

const std::string* CaptionHud::FindText(std::string_view key) {
    const auto found = std::find(captionKeys.begin(), captionKeys.end(), key);
    if (found == captionKeys.end()) {
        // A caption without a text is asked for again every frame while it is active, so the
        // warned keys are kept to log each one once.
        if (std::find(warnedKeys_.begin(), warnedKeys_.end(), key) == warnedKeys_.end()) {
            Log::Warning(Format("CaptionHud: no text for the caption '{0}'; it is not shown", key));
            warnedKeys_.emplace_back(key);
        }
        return nullptr;
    }
    const size_t i = size_t(found - captionKeys.begin());
    const LocalizationManager* manager = LocalizationManager::Instance.Get();
    // With no manager the text is English; with one, any language other than "en" reads the
    // Russian list.
    const bool english = !manager || manager->CurrentLanguage() == "en";
    return english ? &engTexts[i] : &rusTexts[i];
}

void CaptionHud::OnLanguageChanged(const std::string&) {
    // The argument is not used: FindText asks the manager, which must therefore already report the
    // new language when it raises the event.
    for (Line& line : lines_)
        if (!line.key.empty())
            if (const std::string* text = FindText(line.key))
                line.text->SetText(*text);
}

}  // namespace lk
