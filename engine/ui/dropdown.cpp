/*
 * Keeps a chosen option in step with its caption and builds the pop-up list from scene objects
 * each time it opens. Value changes by message, by code or by a tapped item go through Set, which
 * clamps, refreshes the caption and then raises the event. Show creates a blocker and the list,
 * and BuildItem fills in one row per option. The rows and the blocker call back through a Ref to
 * the dropdown, and Hide destroys both objects and clears their references. Option texts and
 * sprites are matched by index.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/scroll_rect.h"

namespace lk {

LK_REGISTER_BEHAVIOUR(Dropdown)

namespace {

// The list draws over every other canvas, and its blocker just under it.
constexpr int kListSortingOrder = 30000;

Image& AddImage(SceneObject& object, Color color, std::shared_ptr<Sprite> sprite,
                ImageType type = ImageType::Simple) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.imageType = type;
    image.SetSprite(std::move(sprite));
    return image;
}

// The error text is dropped here; LoadOptionImages reports its failures instead.
std::shared_ptr<Sprite> Drawn(World& world, const std::string& name) {
    std::string error;
    return world.Assets().Load<Sprite>(name, error);
}

}  // namespace

void Dropdown::Reflect(FieldVisitor& v) {
    ReflectSelectable(v);
    v.Editor("captionText", captionText);
    v.Editor("captionImage", captionImage);
    v.Editor("options", options);
    v.Editor("optionImages", optionImages);
    v.Editor("value", value);
    onValueChanged.calls.Reflect(v, "onValueChangedTargets", "onValueChangedMethods", "onValueChangedArgs");
    v.Editor("itemHeight", itemHeight);
    v.Editor("listHeight", listHeight);
    v.Editor("listColor", listColor);
    v.Editor("itemColor", itemColor);
    v.Editor("itemTextColor", itemTextColor);
}

void Dropdown::Awake() {
    Selectable::Awake();
    onValueChanged.calls.Prepare(*this, "onValueChanged");
    // Sprites are loaded before RefreshShownValue, which reads them. The starting value is clamped
    // without raising the event: 7 with three options becomes 2.
    LoadOptionImages();
    value = options.empty() ? 0 : std::clamp(value, 0, int(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker is created without a parent, so it would not go inactive along with this object;
    // it has to be removed explicitly.
    Hide();
}

void Dropdown::LoadOptionImages() {
    // One slot per image name, left null for an empty name, so that indexes still match the
    // options.
    optionSprites_.assign(optionImages.size(), nullptr);
    for (size_t i = 0; i < optionImages.size(); ++i) {
        if (optionImages[i].empty())
            continue;
        std::string error;
        optionSprites_[i] = GetWorld().Assets().Load<Sprite>(optionImages[i], error);
        if (!optionSprites_[i])
            Log::Error(Format("Dropdown '{0}': optionImages[{1}]: {2}", Object().Path(), int(i), error));
    }
}

bool Dropdown::ReceiveMessage(std::string_view method, const MessageArg& arg) {
    return Dispatch(method, arg,
                    {{"SetValue",
                      [this](const MessageArg& a) {
                          // ArgToInt also takes decimals, rounded: 1.6 selects option 2. An
                          // argument that is no number changes nothing.
                          int v = value;
                          if (ArgToInt(a, v))
                              SetValue(v);
                      }},
                     {"Show", [this](const MessageArg&) { Show(); }},
                     {"Hide", [this](const MessageArg&) { Hide(); }}}) ||
           Selectable::ReceiveMessage(method, arg);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// The change is judged after clamping: with three options and value 2, asking for 9 gives 2 again
// and raises nothing. Value and caption are updated first, so subscribers see the new state.
void Dropdown::Set(int v, bool notify) {
    v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    const bool changed = v != value;
    value = v;
    RefreshShownValue();
    if (changed && notify)
        onValueChanged.Raise(value);
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::RefreshShownValue() {
    // value and options are public and can drift apart, so the index is checked again before use;
    // out of range shows an empty caption.
    const bool any = value >= 0 && size_t(value) < options.size();
    if (Text* caption = captionText.Get())
        caption->text = any ? options[size_t(value)] : std::string();
    if (Image* image = captionImage.Get()) {
        std::shared_ptr<Sprite> sprite = any ? OptionImage(size_t(value)) : nullptr;
        // Must come before the move below, which empties the local pointer.
        image->SetEnabled(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    }
}

void Dropdown::AddOption(std::string text, std::shared_ptr<Sprite> image) {
    options.push_back(std::move(text));
    // Both lists are brought to the option count first, so the new sprite lands at its option's
    // index even when earlier options had no images. With three options and one image, the fourth
    // option's sprite goes to slot 3.
    optionImages.resize(options.size());
    optionSprites_.resize(options.size());
    optionSprites_.back() = std::move(image);
}

void Dropdown::ClearOptions() {
    options.clear();
    optionImages.clear();
    optionSprites_.clear();
    // Reset directly rather than through Set, so onValueChanged is not raised.
    value = 0;
    RefreshShownValue();
}

std::shared_ptr<Sprite> Dropdown::OptionImage(size_t i) const {
    return i < optionSprites_.size() ? optionSprites_[i] : nullptr;
}

bool Dropdown::IsExpanded() const {
    return list_ && list_->ActiveInHierarchy();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty() || !IsInteractable())
        return;
    World& world = GetWorld();
    const float count = float(options.size());
    // The extra 8 units are the viewport's insets of 4 above and below. With the default sizes,
    // three options give 128, while ten would need 408 and are capped at 200, leaving the rest to
    // scrolling.
    const float height = std::min(listHeight, itemHeight * count + 8);

    // Everything outside the list: a touch there closes it.
    SceneObject& blocker = world.CreateObject("Blocker");
    blocker.AddComponent<Canvas>().sortingOrder = kListSortingOrder - 1;
    // Fully transparent, so Quad drops it and nothing is drawn; it is there to receive touches for
    // the button.
    AddImage(blocker, {0, 0, 0, 0}, nullptr);
    // Holds a Ref instead of a bare pointer, since the blocker is a separate object and can
    // outlive the dropdown.
    blocker.AddComponent<Button>().onClick.Subscribe([self = Ref<Dropdown>(this)] {
        if (self)
            self->Hide();
    });
    blocker_ = &blocker;

    SceneObject& list = world.CreateObject("Dropdown List", &Object());
    // Anchored to the dropdown's bottom edge at full width with its pivot at the top, so the list
    // hangs downwards, starting 2 units below.
    RectTransform::AddTo(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, height}, {0, -2});
    auto& canvas = list.AddComponent<Canvas>();
    // Without this the nested canvas would belong to the dropdown's canvas and its sorting order
    // would not count.
    canvas.overrideSorting = true;
    canvas.sortingOrder = kListSortingOrder;
    AddImage(list, listColor, Drawn(world, "ui/rounded/8"), ImageType::Sliced);
    SceneObject& viewport = world.CreateObject("Viewport", &list);
    RectTransform::AddTo(viewport, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Stretch(4, 4, 4, 4);
    viewport.AddComponent<RectMask>();
    SceneObject& content = world.CreateObject("Content", &viewport);
    // Pinned to the viewport's top and as tall as all rows together, so it can exceed the viewport
    // and be scrolled.
    RectTransform::AddTo(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, itemHeight * count}, {0, 0});
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    scroll.viewport = viewport.GetComponent<RectTransform>();
    for (size_t i = 0; i < options.size(); ++i)
        BuildItem(content, int(i));
    list_ = &list;
}

void Dropdown::BuildItem(SceneObject& content, int index) {
    World& world = GetWorld();
    const std::string& label = options[size_t(index)];
    SceneObject& item = world.CreateObject(Format("Item {0}: {1}", index, label), &content);
    // Rows stack downwards from the top: at height 40, item 2 sits at -80.
    RectTransform::AddTo(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, itemHeight}, {0, -itemHeight * float(index)});
    // The item's own colour comes from its toggle's tints, over a white image.
    Image& background = AddImage(item, {1, 1, 1, 1}, Drawn(world, "ui/white"));

    // Worked through for a row of 40: the mark is 20 wide and starts at 8, and the next part
    // starts at 36. An icon there is 36 by 36, since its height is the row's minus 4, and pushes
    // the label on to 80. Without an icon the label starts at 36.
    const float mark = itemHeight * 0.5f;
    SceneObject& check = world.CreateObject("Item Checkmark", &item);
    RectTransform::AddTo(check, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {mark, mark}, {mark * 0.4f, 0});
    Image& checkImage = AddImage(check, itemTextColor, Drawn(world, "ui/check"));
    float left = mark * 1.8f;
    if (std::shared_ptr<Sprite> sprite = OptionImage(size_t(index))) {
        SceneObject& icon = world.CreateObject("Item Image", &item);
        RectTransform::AddTo(icon, {0, 0}, {0, 1}, {0, 0.5f}, {itemHeight * 0.9f, -itemHeight * 0.1f},
                             {left, 0});
        AddImage(icon, {1, 1, 1, 1}, std::move(sprite)).preserveAspect = true;
        left += itemHeight * 1.1f;
    }
    SceneObject& text = world.CreateObject("Item Label", &item);
    RectTransform::AddTo(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Stretch(left, 0, 8, 0);
    auto& labelText = text.AddComponent<Text>();
    labelText.text = label;
    labelText.color = itemTextColor;
    labelText.alignment = TextAnchor::MiddleLeft;
    labelText.wrapping = false;
    const Text* caption = captionText.Get();
    // Rows copy the caption's font and size; without a caption the size follows the row height, 18
    // for a row of 40.
    labelText.font = caption ? caption->font : std::string();
    labelText.fontSize = caption ? caption->fontSize : itemHeight * 0.45f;

    auto& toggle = item.AddComponent<Toggle>();
    toggle.targetGraphic = &background;
    toggle.normalColor = itemColor;
    // Same as the normal colour, so the checkmark alone tells the chosen row apart.
    toggle.selectedColor = itemColor;
    toggle.highlightedColor = {1, 1, 1, 0.12f};
    toggle.pressedColor = {1, 1, 1, 0.25f};
    toggle.fadeDuration = 0;
    toggle.graphic = &checkImage;
    toggle.isOn = index == value;
    // The toggle's new state is ignored: tapping the row already chosen also closes the list, and
    // Set then finds no change and raises nothing.
    toggle.onValueChanged.Subscribe([self = Ref<Dropdown>(this), index](bool) {
        if (self)
            self->OnItemChosen(index);
    });
}

void Dropdown::OnItemChosen(int index) {
    // Subscribers of onValueChanged run while the list is still open.
    Set(index, true);
    Hide();
}

void Dropdown::Hide() {
    // Does nothing when already closed. Clearing the references at once makes IsExpanded false
    // immediately, so Show can build a new list before the old objects are gone at the end of the
    // frame.
    for (Ref<SceneObject>* part : {&list_, &blocker_}) {
        if (SceneObject* object = part->Get())
            GetWorld().Destroy(*object);
        part->Reset();
    }
}

}  // namespace lk
