#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// The game's captions, on the root of their own canvas: while the "Captions" preference is on,
/// each caption of the Captions service takes a line of `lines` and shows its text in the current
/// language (captionKeys[i] reads engTexts[i] or rusTexts[i]); a line keeps its caption while it
/// shows, so lines never overlap or jump. The arc of the same index sits at the edge of `arcArea`
/// towards a sound heard from a place (right or left as the ears hear it, the top edge ahead, the
/// bottom behind), brighter as it is louder; line and arc fade out with their caption. Reads the
/// preference when it starts; SetCaptionsOn switches it at once. Off, the service is off and the
/// canvas draws nothing. Per frame (late phase): a pass over at most six captions; a line's text is
/// set only when it takes a new caption or the language changes, so a steady frame allocates
/// nothing.
class CaptionHud : public Behaviour {
    LK_BEHAVIOUR(CaptionHud)
public:
    static constexpr std::string_view kPreferenceKey = "Captions";  // integer, 1 on; default 0

    std::vector<std::string> captionKeys;
    std::vector<std::string> engTexts;
    std::vector<std::string> rusTexts;
    std::vector<Ref<SceneObject>> lines;  // each with a CanvasGroup and a Text below it, lowest first
    std::vector<Ref<Image>> arcs;         // one per line
    Ref<RectTransform> arcArea;           // the rectangle whose edges the arcs keep to
    Asset<Sprite> arcRight, arcUp, arcLeft, arcDown;
    Vec2 arcSize{48, 300};      // units across and along its edge
    float arcInset = 6;         // units between an arc and its edge
    float arcMinAlpha = 0.25f;  // at the edge of hearing; full gain shows the arc's own alpha
    float hearingThreshold = 0.1f;
    bool captionsOn = false;

    /// Stores nothing: switches the captions on or off in this scene (the toggle stores them).
    void SetCaptionsOn(bool on);

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Edge { None, Right, Top, Left, Bottom };
    struct Line {
        std::string_view key;  // the caption shown, "" for a free line; kept by the Captions service
        Ref<CanvasGroup> group;
        Ref<Text> text;
        Edge edge = Edge::None;
        float arcAlpha = 0;
    };

    bool CheckLists() const;
    void TakeLines();
    void ShowCaptions(std::span<const Captions::Caption> captions);
    Line* LineShowing(std::string_view key);
    void TakeLine(const Captions::Caption& caption);
    void ShowLine(size_t index, const Captions::Caption& caption);
    void PlaceArc(size_t index, const Captions::Caption& caption);
    void FreeLine(size_t index);
    /// The text of `key` in the current language; null (and a warning, once) without one.
    const std::string* FindText(std::string_view key);
    void OnLanguageChanged(const std::string& language);
    void ReflectShown(FieldVisitor& v) const;

    Captions* captions_ = nullptr;
    std::vector<Line> lines_;
    std::vector<std::string> warnedKeys_;
    bool started_ = false;
};

}  // namespace lk
