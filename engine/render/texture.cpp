/*
 * Gives each texture a name cut from its path and a serial number of its own, and holds its
 * pixels, which a `make` function can supply on the first Image() call.
 */
#include <atomic>

#include "engine/render.h"

namespace lk {

namespace {
std::atomic<uint64_t> nextTextureSerial{1};
}

Texture::Texture(std::string path, ImageData image)
    : path_(std::move(path)), image_(std::move(image)), serial_(nextTextureSerial++) {
    size_t slash = path_.find_last_of('/');
    name_ = path_.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last extension goes, and a leading dot stays: "a/brick.old.png" becomes
    // "brick.old".
    if (size_t dot = name_.find_last_of('.'); dot != std::string::npos && dot > 0)
        name_.resize(dot);
}

Texture::Texture(std::string path, int width, int height, std::function<void(ImageData&)> make)
    : Texture(std::move(path), ImageData{.width = width, .height = height, .channels = 4, .pixels = {}}) {
    make_ = std::move(make);
}

const ImageData& Texture::Image() const {
    if (make_ && !made_) {
        ImageData made;
        make_(made);
        image_ = std::move(made);
        made_ = true;
    }
    return image_;
}

void Texture::ReleaseImage() const {
    // Pixels without a `make` function could not be produced again.
    if (!make_ || !made_)
        return;
    std::vector<uint8_t>().swap(image_.pixels);
    made_ = false;
}

}  // namespace lk
