/*
 * Breaks a text into lines that fit its rectangle and pads them with spaces to equal width.
 * JustifyText brings the layout up to date, then JustifyParagraphs collects words greedily and
 * hands each full line to AddJustifiedLine. Widths come from a callback, so the breaking itself
 * does not depend on the text element. The input must be unjustified, since line feeds from an
 * earlier run would count as paragraph ends.
 */
#include "game/settings/justified_text.h"

#include <cmath>
#include <vector>

#include "game/settings/localization_manager.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(JustifiedText)

namespace {

// Empty parts are kept: "a  b" with two spaces gives "a", "" and "b", and an empty text gives one
// empty part. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (size_t end; (end = text.find(separator, begin)) != std::string_view::npos; begin = end + 1)
        parts.push_back(text.substr(begin, end - begin));
    parts.push_back(text.substr(begin));
    return parts;
}

}  // namespace

void AddJustifiedLine(std::string& justifiedText, const std::string& line, float maxWidth, float fontSize,
                      const LineMeasure& measure) {
    const std::vector<std::string_view> words = Split(line, ' ');
    if (words.size() < 2 || fontSize <= 0) {
        justifiedText.append(line).append("\n");
        return;
    }
    // For a width of 300, a line of 220, five words and font size 10 this is 80 / 4 / 10 = 2, so
    // each gap gets three spaces. A line wider than the limit gives a negative value, which is
    // raised to 0 below.
    const float spare = (maxWidth - measure(line)) / float(words.size() - 1) / fontSize;
    const int extra = std::max(0, static_cast<int>(std::nearbyint(spare)));
    for (size_t i = 0; i < words.size(); ++i) {
        justifiedText.append(words[i]);
        if (i + 1 < words.size())
            justifiedText.append(size_t(1 + extra), ' ');
    }
    justifiedText.append("\n");
}

std::string JustifyParagraphs(std::string_view text, float maxWidth, float fontSize,
                              const LineMeasure& measure) {
    std::string justified;
    for (std::string_view paragraph : Split(text, '\n')) {
        std::string line;  // the words so far, each followed by one space
        for (std::string_view word : Split(paragraph, ' ')) {
            std::string candidate = line;
            candidate.append(word);
            // An empty line is not emitted: a word too wide for the rectangle stands alone instead.
            if (!line.empty() && measure(candidate) > maxWidth) {
                // The trailing space goes first, or it would add to the measured width and be
                // split off as an empty last word.
                line.pop_back();
                AddJustifiedLine(justified, line, maxWidth, fontSize, measure);
                line.clear();
            }
            line.append(word).append(" ");
        }
        // An empty paragraph arrives here as a single space, so removing it leaves a blank line in
        // the result.
        if (!line.empty())
            line.pop_back();
        justified.append(line).append("\n");
    }
    return justified;
}

void JustifiedText::Reflect(FieldVisitor& v) {
    v.Editor("textComponent", textComponent);
}

void JustifiedText::Start() {
    if (!textComponent)
        textComponent = GetComponent<Text>();
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        manager->OnLanguageChanged.Subscribe(this, &JustifiedText::OnLanguageChanged);
    JustifyText();
}

void JustifiedText::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::Instance.Get())
        manager->OnLanguageChanged.Unsubscribe(this, &JustifiedText::OnLanguageChanged);
}

void JustifiedText::OnLanguageChanged(const std::string&) {
    JustifyText();
}

void JustifiedText::JustifyText() {
    if (!textComponent) {
        Log::Warning(Format("JustifiedText on '{0}': no text to justify", Object().Path()));
        return;
    }
    Text& text = *textComponent;
    // The rectangle's size is read next, so pending layout changes must be applied first.
    GetWorld().GetService<Interface>().UpdateLayout();
    const RectTransform* rect = text.GetRectTransform();
    const float maxWidth = rect ? rect->Size().x : 0;
    // A copy is needed because measuring overwrites the element's text with each candidate line.
    const std::string original = text.text;
    // The element measures its own text, so each candidate line is measured by showing it.
    const LineMeasure measure = [&text](const std::string& line) {
        text.text = line;
        return text.PreferredWidth();
    };
    text.text = JustifyParagraphs(original, maxWidth, text.fontSize, measure);
}

}  // namespace lk
