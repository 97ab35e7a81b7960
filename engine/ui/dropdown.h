#pragma once
// A control that opens a list of options and shows the chosen one.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"

namespace lk {

/// A list of options (texts in `options`, sprites named in `optionImages` by the same index) and
/// the chosen one, `value`, shown in `captionText` and `captionImage` by RefreshShownValue. A click
/// opens the list: a child "Dropdown List" (its own canvas, drawn over everything) holding
/// "Viewport"/"Content"/"Item N" objects, each with a Toggle, an "Item Label" text and, when the
/// option has one, an "Item Image"; a full-screen "Blocker" behind it closes it when touched
/// elsewhere. Choosing an item sets the value and closes the list. onValueChanged hears only real
/// changes. The list is made on opening and destroyed on closing, at the end of that frame.
class Dropdown : public Selectable {
    LK_BEHAVIOUR(Dropdown)
public:
    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<std::string> options;
    std::vector<std::string> optionImages;
    int value = 0;
    InterfaceEvent<int> onValueChanged;
    // The look of the list.
    float itemHeight = 40;
    float listHeight = 200;
    Color listColor{0.012f, 0.012f, 0.016f, 0.97f};
    Color itemColor{1, 1, 1, 0};
    Color itemTextColor{1, 1, 1, 1};

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    bool ReceiveMessage(std::string_view method, const MessageArg& arg) override;
    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kClick; }
    void OnPointerClick(const PointerEventData& e) override;

    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    /// Shows the chosen option's text and image in the caption.
    void RefreshShownValue();
    void AddOption(std::string text, std::shared_ptr<Sprite> image = nullptr);
    void ClearOptions();
    /// The sprite of option i (null when it has none).
    std::shared_ptr<Sprite> OptionImage(size_t i) const;

    void Show();
    void Hide();
    /// The list is open.
    bool IsExpanded() const;

private:
    void LoadOptionImages();
    void Set(int v, bool notify);
    void BuildItem(SceneObject& content, int index);
    void OnItemChosen(int index);

    std::vector<std::shared_ptr<Sprite>> optionSprites_;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

}  // namespace lk
