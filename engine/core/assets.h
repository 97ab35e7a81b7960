#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/fields.h"

namespace lk {

/// Loads content files into shared, immutable assets, one loader per asset type. Modules
/// register their loaders (sounds, controllers, textures); a path is loaded once and shared.
/// Paths are relative to the content root, e.g. "templates/scissors.yaml".
class AssetStore {
public:
    /// Returns null and sets `error` ("file:line: message" where it can) when loading fails.
    using Loader =
        std::function<std::shared_ptr<void>(AssetStore& store, const std::string& path, std::string& error)>;

    explicit AssetStore(std::string contentRoot);
    const std::string& ContentRoot() const { return root_; }
    std::string FullPath(std::string_view path) const;

    template <class T>
    static void RegisterLoader(Loader loader) {
        Loaders()[AssetTypeKey<T>()] = std::move(loader);
    }
    template <class T>
    std::shared_ptr<T> Load(const std::string& path, std::string& error) {
        return std::static_pointer_cast<T>(LoadErased(AssetTypeKey<T>(), path, error));
    }
    std::shared_ptr<void> LoadErased(const void* typeKey, const std::string& path, std::string& error);
    /// Assets made in code (generated sounds, meshes) registered under a path of their own.
    template <class T>
    void Put(const std::string& path, std::shared_ptr<T> asset) {
        cache_[{AssetTypeKey<T>(), path}] = std::move(asset);
    }

private:
    static std::map<const void*, Loader>& Loaders();
    std::string root_;
    std::map<std::pair<const void*, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace lk
