#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/format.h"
#include "engine/navigation/checksum.h"
#include "engine/navigation/nav_mesh_impl.h"
#include "engine/navigation/tile_check.h"

namespace lk {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the bake or the file layout changes, so old files are never read as new.
constexpr uint32_t kCacheVersion = 1;
constexpr char kMagic[4] = {'L', 'K', 'N', 'M'};

struct Header {
    char magic[4];
    uint32_t version;
    uint64_t hash;
    uint32_t size;  // bytes of mesh after the header
    uint32_t crc;   // CRC-32 of those bytes
};
static_assert(sizeof(Header) == 24, "the header is read and written as it lies in memory");

uint64_t KeyOf(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
               const NavMeshBuildSettings& s) {
    // The Detour format version is part of the key: a library update must not read old tiles.
    const uint32_t versions[] = {kCacheVersion, uint32_t(DT_NAVMESH_VERSION)};
    const float settings[] = {s.agentRadius,   s.agentHeight, s.agentMaxClimb,
                              s.agentMaxSlope, s.cellSize,    s.cellHeight};
    const uint64_t counts[] = {vertices.size(), indices.size()};
    uint64_t h = nav::Hash64(std::as_bytes(std::span(versions)));
    h = nav::Hash64(std::as_bytes(std::span(settings)), h);
    h = nav::Hash64(std::as_bytes(std::span(counts)), h);
    h = nav::Hash64(std::as_bytes(vertices), h);
    return nav::Hash64(std::as_bytes(indices), h);
}

std::string PathOf(const std::string& folder, uint64_t key) {
    static const char kDigits[] = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, key >>= 4)
        name[size_t(i)] = kDigits[key & 0xf];
    return (fs::path(folder) / (name + ".navmesh")).string();
}

// The mesh stored for `key`, or null with `problem` saying why the file is unusable
// (empty when there is simply no file).
std::shared_ptr<NavMesh> Load(const std::string& path, uint64_t key, const NavMeshBuildSettings& settings,
                              std::string& problem) {
    std::error_code ec;
    // Only a regular file is opened: a pipe in its place would hang the start.
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return nullptr;
    if (!fs::is_regular_file(status)) {
        problem = "not a regular file";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    Header header{};
    const auto fileSize = fs::file_size(path, ec);
    if (ec || fileSize < sizeof(Header) || !in.read(reinterpret_cast<char*>(&header), sizeof(Header))) {
        problem = "shorter than its header";
        return nullptr;
    }
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.version != kCacheVersion ||
        header.hash != key) {
        problem = "not a mesh of this input and version";
        return nullptr;
    }
    if (fileSize != sizeof(Header) + header.size || header.size == 0) {
        problem = Format("{} bytes long, its header promises {}", fileSize, sizeof(Header) + header.size);
        return nullptr;
    }
    auto* tile = static_cast<unsigned char*>(dtAlloc(header.size, DT_ALLOC_PERM));
    if (!tile || !in.read(reinterpret_cast<char*>(tile), header.size) ||
        nav::Crc32(std::as_bytes(std::span(tile, header.size))) != header.crc) {
        dtFree(tile);
        problem = "damaged (checksum mismatch)";
        return nullptr;
    }
    // A file can be whole by its checksum and still be no bake of ours (written by hand or by a
    // broken build): Detour would follow its indices anywhere.
    if (std::string inconsistency = nav::CheckTileData(tile, int(header.size)); !inconsistency.empty()) {
        dtFree(tile);
        problem = "inconsistent contents (" + inconsistency + ")";
        return nullptr;
    }
    return CreateNavMesh(tile, int(header.size), settings, problem);
}

// Writes to a temporary name first, so a reader never sees half a file.
std::string Store(const std::string& path, uint64_t key, const NavMesh::Impl& mesh) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const auto tile = std::as_bytes(std::span(mesh.data, size_t(mesh.dataSize)));
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kCacheVersion;
    header.hash = key;
    header.size = uint32_t(tile.size());
    header.crc = nav::Crc32(tile);
    const std::string temporary = Format("{}.{}.tmp", path, long(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof(Header));
        out.write(reinterpret_cast<const char*>(tile.data()), std::streamsize(tile.size()));
        if (!out) {
            fs::remove(temporary, ec);
            return "could not write navigation mesh cache file " + temporary;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return "could not replace navigation mesh cache file " + path;
    }
    return {};
}

}  // namespace

NavMeshCache::NavMeshCache(std::string folder) : folder_(std::move(folder)) {}

std::string NavMeshCache::DefaultFolder() {
    // The XDG rules: an empty or relative XDG_CACHE_HOME counts as unset.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/latchkey/navmesh";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.cache/latchkey/navmesh";
}

std::string NavMeshCache::FilePath(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                                   const NavMeshBuildSettings& settings) const {
    return PathOf(folder_, KeyOf(vertices, indices, settings));
}

NavMeshBakeResult NavMeshCache::LoadOrBake(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
                                           const NavMeshBuildSettings& settings) const {
    if (folder_.empty())
        return BakeNavMesh(vertices, indices, settings);
    const uint64_t key = KeyOf(vertices, indices, settings);
    const std::string path = PathOf(folder_, key);
    std::string problem;
    NavMeshBakeResult result;
    result.mesh = Load(path, key, settings, problem);
    if (result.mesh) {
        result.fromCache = true;
        return result;
    }
    result = BakeNavMesh(vertices, indices, settings);
    if (!problem.empty())
        result.warning = "ignored navigation mesh cache file " + path + ": " + problem;
    if (!result.mesh)
        return result;
    if (std::string trouble = Store(path, key, result.mesh->GetImpl()); !trouble.empty())
        result.warning += (result.warning.empty() ? "" : "; ") + trouble;
    return result;
}

}  // namespace lk
