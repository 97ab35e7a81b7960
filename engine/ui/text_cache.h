#pragma once
// Internal: what a Text keeps between frames: its parsed runs and its shaped, arranged layout,
// with the inputs they were made from so each step is redone only when those change.
#include <string>
#include <vector>

#include "engine/ui/text_layout.h"

namespace lk {
class Text;
}

namespace lk::ui {

class InterfaceCore;

class TextCache {
public:
    /// Brings the layout up to date for `text` in a box of `size` units at `pixelsPerUnit`.
    void Update(InterfaceCore& core, const Text& text, Vec2 size, float pixelsPerUnit);
    const TextLayout& Layout() const { return layout_; }
    const std::vector<StyledRun>& Runs() const { return runs_; }

private:
    // Inputs of the last shaping.
    std::string source_;
    std::string font_;
    float fontSize_ = -1;
    bool rich_ = false;
    float pixelsPerUnit_ = 0;
    bool shaped_ = false;
    // Input of the last arrangement.
    TextBox box_;
    bool arranged_ = false;

    std::string plain_;
    std::vector<StyledRun> runs_;
    TextLayout layout_;
};

}  // namespace lk::ui
