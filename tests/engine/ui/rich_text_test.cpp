/*
 * Checks how marked-up text is split into plain text and styled runs, and how colour names and hex
 * codes are read. A table pairs each source with its expected text and runs; runs are ranges of
 * the plain text, so their offsets do not count the removed tags.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace lk::ui {
namespace {

// `colored` tells only whether a colour is in force; the table does not compare the colour itself.
struct ExpectedRun {
    std::string_view text;
    bool bold;
    float size;
    bool colored;
};

struct Case {
    std::string_view source;
    std::string_view plain;
    std::vector<ExpectedRun> runs;
};

TEST(RichText, StripsKnownTagsAndKeepsEverythingElse) {
    // Text outside tags must come out in this style, hence the 14 and false in the expected runs.
    const TextStyle base{false, false, Color{}, 14};
    const Case cases[] = {
        {"plain", "plain", {{"plain", false, 14, false}}},
        {"a<b>b</b>c", "abc", {{"a", false, 14, false}, {"b", true, 14, false}, {"c", false, 14, false}}},
        {"<size=20>big</size> small", "big small", {{"big", false, 20, false}, {" small", false, 14, false}}},
        {"<color=red>x</color>", "x", {{"x", false, 14, true}}},
        // Unknown, malformed and unmatched tags are text: a note may say "1 < 2".
        {"1 < 2 <i>x</i>", "1 < 2 <i>x</i>", {{"1 < 2 <i>x</i>", false, 14, false}}},
        {"</b>stray", "</b>stray", {{"</b>stray", false, 14, false}}},
        {"<size=abc>x", "<size=abc>x", {{"<size=abc>x", false, 14, false}}},
        {"<color=#12>x", "<color=#12>x", {{"<color=#12>x", false, 14, false}}},
        // Closing an outer tag ends the colour opened inside it.
        {"<b><color=red>x</b>y", "xy", {{"x", true, 14, true}, {"y", false, 14, false}}},
        // Tags that change nothing do not split runs.
        {"a<b></b>b", "ab", {{"ab", false, 14, false}}},
        {"", "", {}},
    };
    // Shared by all cases, so the parser has to replace what the previous case left, down to no
    // text and no runs for the empty source.
    std::string text;
    std::vector<StyledRun> runs;
    for (const Case& c : cases) {
        ParseRichText(c.source, base, true, text, runs);
        EXPECT_EQ(text, c.plain) << c.source;
        // Must be fatal, since the loop below indexes c.runs by the parser's run count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.source;
        for (size_t i = 0; i < runs.size(); ++i) {
            // `end` is one past the last byte: "a<b>b</b>c" gives 0 to 1, 1 to 2 and 2 to 3 of
            // "abc".
            EXPECT_EQ(text.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].text) << c.source;
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold) << c.source;
            EXPECT_EQ(runs[i].style.size, c.runs[i].size) << c.source;
            EXPECT_EQ(runs[i].style.colored, c.runs[i].colored) << c.source;
        }
    }
}

TEST(RichText, WithoutRichTextTheMarkupIsText) {
    std::string text;
    std::vector<StyledRun> runs;
    ParseRichText("<b>x</b>", TextStyle{}, false, text, runs);
    EXPECT_EQ(text, "<b>x</b>");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].style.bold);
}

TEST(RichText, ParsesColours) {
    Color c;
    ASSERT_TRUE(ParseColor("#FF000080", c));
    // 0x80 = 128 of 255.
    EXPECT_EQ(c, (Color{1, 0, 0, 128.0f / 255.0f}));
    // `c` still holds the alpha of about 0.5 from the call above, so the expected 1 shows that six
    // digits set alpha too.
    ASSERT_TRUE(ParseColor("#00ff00", c));
    EXPECT_EQ(c, (Color{0, 1, 0, 1}));
    ASSERT_TRUE(ParseColor("white", c));
    EXPECT_EQ(c, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(ParseColor("#GG0000", c));
    EXPECT_FALSE(ParseColor("mauve", c));
}

}  // namespace
}  // namespace lk::ui
