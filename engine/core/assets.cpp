/*
 * Caches loaded assets by type and path, and runs the type's registered loader on a miss.
 */
#include "engine/core/assets.h"

namespace lk {

AssetStore::AssetStore(std::string contentRoot) : root_(std::move(contentRoot)) {}

// Built on first use, so loaders can register during static initialisation in any order.
std::map<const void*, AssetStore::Loader>& AssetStore::Loaders() {
    static std::map<const void*, Loader> loaders;
    return loaders;
}

std::string AssetStore::FullPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    return root_ + "/" + std::string(path);
}

std::shared_ptr<void> AssetStore::LoadErased(const void* typeKey, const std::string& path,
                                             std::string& error) {
    // The path is compared as written: two spellings of one file load twice.
    const auto key = std::make_pair(typeKey, path);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    auto loader = Loaders().find(typeKey);
    if (loader == Loaders().end()) {
        error = "no loader for the asset type of '" + path + "'";
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(*this, path, error);
    // Failures are not cached, so a later request tries the loader again.
    if (asset)
        cache_[key] = asset;
    return asset;
}

}  // namespace lk
