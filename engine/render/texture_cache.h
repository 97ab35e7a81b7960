#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace lk {
class Texture;
}

namespace lk::render {

/// The GPU copies of material textures, made on first use and keyed by the texture's serial
/// number; a copy is freed a few frames after its texture is gone. Textures larger than the
/// quality profile allows are shrunk on upload; a quality change re-uploads them. Render phase.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void SetLimits(int maxSize, float anisotropy);
    /// The GL texture for `texture`, uploaded now if needed; the white texture for null.
    uint32_t Get(const Texture* texture);
    uint32_t White() const { return white_; }
    /// Frees copies whose texture no longer exists; cheap, call once a frame.
    void Collect();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        uint32_t id = 0;
    };
    void Clear();
    std::unordered_map<uint64_t, Entry> entries_;
    uint32_t white_ = 0;
    int maxSize_ = 1024;
    float anisotropy_ = 1;
    uint32_t collectCounter_ = 0;
};

}  // namespace lk::render
