#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core.h"
#include "engine/ui.h"

namespace lk {

/// Measures the width of one line of text in canvas units.
using LineMeasure = std::function<float(const std::string& line)>;

/// Full justification by spaces: each paragraph (split at line feeds) is broken into lines that
/// fit `maxWidth`, every line but the paragraph's last is widened by extra spaces between its
/// words, and every line ends with a line feed. A word wider than the width stands on a line of
/// its own (never after an empty one), and a one-word line is never spread.
std::string JustifyParagraphs(std::string_view text, float maxWidth, float fontSize,
                              const LineMeasure& measure);
/// Appends one justified line: after each word but the last one space and `extra` more, extra
/// being (maxWidth − the line's width) / (words − 1) / fontSize rounded to the nearest integer,
/// halves to even; a one-word line is appended as it is. Ends with a line feed.
void AddJustifiedLine(std::string& justifiedText, const std::string& line, float maxWidth, float fontSize,
                      const LineMeasure& measure);

/// Justifies its text element once at the start and again after every language switch (the
/// localized text has been replaced by then). No frame work; each justification measures every
/// word once.
class JustifiedText : public Behaviour {
    LK_BEHAVIOUR(JustifiedText)
public:
    Ref<Text> textComponent;

    void JustifyText();

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(const std::string& language);
};

}  // namespace lk
