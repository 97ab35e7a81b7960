/*
 * Returns a blank sprite at once and lets the renderer fill in its pixels later.
 */
#include "game/items/item_icon.h"

#include "engine/render.h"

namespace lk {

std::shared_ptr<Sprite> RenderItemIcon(const SceneObject& item, int size) {
    auto sprite =
        Sprite::Make(ImageData{size, size, 4, std::vector<uint8_t>(size_t(size) * size_t(size) * 4, 0)});
    // Held weakly, so a waiting request does not keep alive an icon nobody uses; its picture is
    // then dropped.
    std::weak_ptr<Sprite> target = sprite;
    const bool asked =
        item.GetWorld().GetService<ModelPictures>().Request(item, size, [target](ImageData picture) {
            if (std::shared_ptr<Sprite> icon = target.lock()) {
                icon->image = std::move(picture);
                ++icon->revision;  // the interface sends the new pixels
            }
        });
    return asked ? sprite : nullptr;
}

}  // namespace lk
