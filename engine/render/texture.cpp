#include <atomic>

#include "engine/render.h"

namespace lk {

namespace {
std::atomic<uint64_t> nextTextureSerial{1};
}

Texture::Texture(std::string name, ImageData image)
    : name_(std::move(name)), image_(std::move(image)), serial_(nextTextureSerial++) {}

}  // namespace lk
