/*
 * Splits marked-up text into plain text and a list of styled byte ranges. ParseRichText clears the
 * outputs and runs a Parser, which walks the source from one '<' to the next. Each piece is either
 * a tag, which changes the current style, or text, which is appended in that style. A stack
 * remembers the style before each open tag, so closing a tag restores it.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace lk::ui {
namespace {

enum class TagKind { Bold, Color, Size };

// Holds the whole style from before the tag, so closing needs no knowledge of what the tag
// changed.
struct OpenTag {
    TagKind kind;
    TextStyle previous;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes `out` only on success. Six digits leave alpha at 1: "FF8000" gives 1, 128/255 and 0 with
// alpha 1.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseSize(std::string_view text, float& out) {
    float v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text, so "14px" is refused, as are zero and negative sizes.
    if (error != std::errc() || end != text.data() + text.size() || v <= 0)
        return false;
    out = v;
    return true;
}

// Applies an opening tag to `style`; false when it is not one we know.
bool ApplyOpening(std::string_view tag, TagKind& kind, TextStyle& style) {
    if (tag == "b") {
        kind = TagKind::Bold;
        style.bold = true;
        return true;
    }
    if (tag.starts_with("color=")) {
        kind = TagKind::Color;
        style.colored = true;
        return ParseColor(tag.substr(6), style.color);
    }
    if (tag.starts_with("size=")) {
        kind = TagKind::Size;
        return ParseSize(tag.substr(5), style.size);
    }
    return false;
}

bool ClosingKind(std::string_view tag, TagKind& kind) {
    if (tag == "/b")
        kind = TagKind::Bold;
    else if (tag == "/color")
        kind = TagKind::Color;
    else if (tag == "/size")
        kind = TagKind::Size;
    else
        return false;
    return true;
}

class Parser {
public:
    Parser(const TextStyle& base, std::string& text, std::vector<StyledRun>& runs)
        : style_(base), text_(text), runs_(runs) {}

    void Run(std::string_view source) {
        size_t i = 0;
        while (i < source.size()) {
            // Without a closing '>' ahead, the '<' is plain text.
            const size_t close = source[i] == '<' ? source.find('>', i + 1) : std::string_view::npos;
            if (close != std::string_view::npos && Tag(source.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            // The search starts past the current character, so a refused '<' is consumed and the
            // loop moves on. In "<x<b>y" the first try reads the tag "x<b" and fails; "<x" is then
            // kept as text and "<b>" is read as a tag.
            const size_t next = std::min(source.find('<', i + 1), source.size());
            Append(source.substr(i, next - i));
            i = next;
        }
    }

private:
    bool Tag(std::string_view tag) {
        TagKind kind;
        if (ClosingKind(tag, kind))
            return Close(kind);
        // Works on a copy, so a refused tag such as "color=nothing" leaves the current style
        // alone.
        TextStyle next = style_;
        if (!ApplyOpening(tag, kind, next))
            return false;
        stack_.push_back({kind, style_});
        style_ = next;
        return true;
    }

    bool Close(TagKind kind) {
        // Searches from the innermost tag outwards. In "<b><size=20>x</b>y" the "</b>" drops both
        // entries and y has the base style; a later "</size>" would find nothing and stay as text.
        for (size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i].kind != kind)
                continue;
            // Closing an outer tag also ends the ones opened inside it.
            style_ = stack_[i].previous;
            stack_.resize(i);
            return true;
        }
        return false;
    }

    void Append(std::string_view piece) {
        if (piece.empty())
            return;
        const auto begin = uint32_t(text_.size());
        text_.append(piece);
        const auto end = uint32_t(text_.size());
        // Extends the last run when the style is the same, so "<b>a</b><b>b</b>" gives one run [0,
        // 2) and neighbouring runs always differ in style.
        if (!runs_.empty() && runs_.back().end == begin && runs_.back().style == style_) {
            runs_.back().end = end;
        } else {
            runs_.push_back({begin, end, style_});
        }
    }

    TextStyle style_;
    std::string& text_;
    std::vector<StyledRun>& runs_;
    std::vector<OpenTag> stack_;
};

}  // namespace

// Names must match exactly, in lower case; `out` is untouched on failure.
bool ParseColor(std::string_view text, Color& out) {
    if (text.starts_with('#'))
        return ParseHexColor(text.substr(1), out);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (const Named& n : kNames) {
        if (n.name == text) {
            out = n.color;
            return true;
        }
    }
    return false;
}

void ParseRichText(std::string_view source, const TextStyle& base, bool rich, std::string& outText,
                   std::vector<StyledRun>& outRuns) {
    // `source` must not be a view of `outText`, which is emptied before the source is read.
    outText.clear();
    outRuns.clear();
    if (!rich) {
        outText.assign(source);
        if (!outText.empty())
            outRuns.push_back({0, uint32_t(outText.size()), base});
        return;
    }
    Parser(base, outText, outRuns).Run(source);
}

}  // namespace lk::ui
