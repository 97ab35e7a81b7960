/*
 * Resolves a texture path to an image, looking on disk first and then among the textures generated
 * in code. LoadTextureAsset does the lookup and is registered with the asset store during static
 * initialisation; FindTexture and FindQualityTexture build a path and ask the world's store for
 * it.
 */
#include <algorithm>
#include <filesystem>

#include "engine/render.h"
#include "engine/render/image_file.h"
#include "engine/render/texture_gen.h"

namespace lk {

namespace {

// Pixels per metre of a generated texture, by the quality folder it is asked for under.
int GeneratedSize(std::string_view folder) {
    if (folder == "Ultra")
        return 1024;
    if (folder == "High")
        return 512;
    return 256;
}

std::string GeneratedNames() {
    std::string names;
    for (std::string_view n : render::GeneratedTextureNames())
        names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

std::shared_ptr<void> LoadTextureAsset(AssetStore& store, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // The empty extension goes first, so a path that already names its file is taken as it stands.
    // Any file found here wins over a generated texture of the same name.
    for (const char* extension : {"", ".png", ".jpg", ".jpeg"}) {
        std::string file = store.FullPath(path + extension);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            continue;
        ImageData image;
        if (!render::LoadImageFile(file, image, error))
            return nullptr;
        return std::make_shared<Texture>(path, std::move(image));
    }
    const fs::path p(path);
    const std::string name = p.filename().string();
    const auto generated = render::GeneratedTextureNames();
    if (std::find(generated.begin(), generated.end(), name) != generated.end()) {
        // The last folder of the path picks the size: a parent of "1ATextures/High" gives "High",
        // so 512 pixels; an unrecognised or absent folder gives 256.
        const int size = GeneratedSize(p.parent_path().filename().string());
        // The lambda copies the name and size, so it stays valid after this function returns.
        return std::make_shared<Texture>(
            path, size, size, [name, size](ImageData& out) { render::GenerateTexture(name, size, out); });
    }
    error = "no image file '" + path + "' (.png or .jpg) and no generated texture of that name (" +
            GeneratedNames() + ")";
    return nullptr;
}

[[maybe_unused]] const bool kTextureLoaderRegistered = [] {
    AssetStore::RegisterLoader<Texture>(LoadTextureAsset);
    return true;
}();

}  // namespace

std::shared_ptr<Texture> FindTexture(World& world, std::string_view path) {
    std::string error;
    return world.Assets().Load<Texture>(std::string(path), error);
}

std::shared_ptr<Texture> FindQualityTexture(World& world, std::string_view levelName,
                                            std::string_view textureName) {
    std::string path = "1ATextures/";
    path.append(levelName).append("/").append(textureName);
    return FindTexture(world, path);
}

}  // namespace lk
