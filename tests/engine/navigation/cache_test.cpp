// The bake cache: a second load reads the file, a damaged file is baked again and replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "engine/navigation/checksum.h"
#include "tests/engine/navigation/levels.h"
#include "tests/engine/navigation/test_folder.h"

namespace lk::test {
namespace {

namespace fs = std::filesystem;

// Loads the fixture level through a cache kept in the test's own folder. The folder member is a
// reference into testFolder, and members are initialised in the order of declaration, so
// testFolder has to stay above it. A test may change level freely, because GoogleTest builds a new
// fixture object for each test.
class NavMeshCacheTest : public ::testing::Test {
protected:
    // Every call makes a new cache object, so no state held in such an object carries over from
    // one load to the next.
    NavMeshBakeResult Load(const NavMeshBuildSettings& settings = FixtureSettings()) const {
        return NavMeshCache(folder.string()).LoadOrBake(level.vertices, level.indices, settings);
    }
    // The path is worked out anew from the level as it is now and the fixture settings. A test
    // that changes the level or loads with other settings can't count on this path for that load.
    std::string File() const {
        return NavMeshCache(folder.string()).FilePath(level.vertices, level.indices, FixtureSettings());
    }

    TestFolder testFolder;
    const fs::path& folder = testFolder.Path();
    TriangleSoup level = FixtureLevel();
};

// The route starts on the floor south of the wall and ends on the platform at height 1.6, so it
// takes in a door and the flight of steps. Comparing its corners tests far more of the mesh than
// the polygon count does.
std::vector<Vec3> Corners(NavMesh& mesh) {
    NavMeshPath path;
    mesh.CalculatePath({5, 0, 2}, {7, 1.6f, 14}, path);
    return path.corners;
}

TEST_F(NavMeshCacheTest, SecondLoadReadsTheFileAndAnswersAlike) {
    const NavMeshBakeResult first = Load();
    ASSERT_TRUE(first.mesh) << first.error;
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(first.warning.empty()) << first.warning;
    EXPECT_TRUE(fs::exists(File()));
    const NavMeshBakeResult second = Load();
    ASSERT_TRUE(second.mesh) << second.error;
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.mesh->PolygonCount(), first.mesh->PolygonCount());
    EXPECT_EQ(Corners(*second.mesh), Corners(*first.mesh));
}

TEST_F(NavMeshCacheTest, OtherSettingsOrGeometryBakeAgain) {
    ASSERT_TRUE(Load().mesh);
    NavMeshBuildSettings wider = FixtureSettings();
    // Only the radius differs from the bake just stored, 0.5 instead of 0.4, so a hit here would
    // hand out a mesh made for a narrower agent.
    wider.agentRadius = 0.5f;
    EXPECT_FALSE(Load(wider).fromCache);
    // The shift is a tenth of the 0.1 cell size: even a change too small to matter much to the
    // voxels has to count as other geometry.
    level.vertices[0].x += 0.01f;
    EXPECT_FALSE(Load().fromCache);
}

TEST_F(NavMeshCacheTest, DamagedFileIsIgnoredAndRewritten) {
    // The header is 24 bytes: magic 0..3, version 4..7, hash 8..15, size 16..19, CRC 20..23.
    struct Case {
        const char* name;
        void (*damage)(std::string& bytes);
    };
    // Each entry breaks one thing in a good file. The cut to 10 bytes ends within the hash field,
    // the cut by 7 leaves the header whole but the mesh short, and the added tail leaves the
    // promised size 4 bytes too small.
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut inside the header", [](std::string& b) { b.resize(10); }},
        {"cut inside the mesh", [](std::string& b) { b.resize(b.size() - 7); }},
        {"wrong magic", [](std::string& b) { b[0] = 'X'; }},
        {"other version", [](std::string& b) { b[4] = char(b[4] + 1); }},
        {"flipped mesh byte", [](std::string& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x10); }},
        {"longer than promised", [](std::string& b) { b += "tail"; }},
    };
    ASSERT_TRUE(Load().mesh);
    std::string good;
    {
        // The inner scope closes the file before the loop below starts to overwrite it.
        std::ifstream in(File(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const Case& c : cases) {
        // Damage is done to a fresh copy, so the cases don't add up.
        std::string bytes = good;
        c.damage(bytes);
        // The stream is a temporary, destroyed at the end of this statement, which flushes and
        // closes the file before the next load opens it.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
        const NavMeshBakeResult rebuilt = Load();
        ASSERT_TRUE(rebuilt.mesh) << c.name << ": " << rebuilt.error;
        EXPECT_FALSE(rebuilt.fromCache) << c.name;
        EXPECT_NE(rebuilt.warning.find("ignored"), std::string::npos) << c.name << ": " << rebuilt.warning;
        // A further load with the same inputs must now hit, which shows that the rebuild also
        // replaced the damaged file.
        EXPECT_TRUE(Load().fromCache) << c.name << ": the rebuilt mesh was not stored";
    }
}

// The tile after the file's 24-byte header begins with Detour's header of 100 bytes: ints magic,
// version, x (at 8), y (12), layer, user id, then the counts (polygons at 24, vertices at 28, links 32,
// detail meshes 36, detail vertices 40, detail triangles 44, tree nodes 48, off-mesh links 52, their base
// 56), three agent sizes at 60, the bounds' minimum at 72 and maximum at 84, the tree's quantisation at 96.
// The vertices follow at 100, then the polygons: the first one's corner indices at 100 + 12 * vertices + 4.
TEST_F(NavMeshCacheTest, AWholeFileWithInconsistentContentsIsIgnoredAndRewritten) {
    // Offsets into the tile are counted from its own start, so each edit adds these 24 header
    // bytes.
    constexpr size_t kTile = 24;
    // Gives a reference into the string's own bytes, so assigning to it edits the file image in
    // place. It must not be kept across a resize, which may move the bytes.
    auto intAt = [](std::string& b, size_t offset) -> int32_t& {
        return *reinterpret_cast<int32_t*>(b.data() + offset);
    };
    auto floatAt = [](std::string& b, size_t offset) -> float& {
        return *reinterpret_cast<float*>(b.data() + offset);
    };
    struct Case {
        const char* name;
        // A std::function and not a plain function pointer, because these lambdas capture the two
        // accessors above.
        std::function<void(std::string& bytes)> damage;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"one polygon more than its tables hold", [&](std::string& b) { intAt(b, kTile + 24) += 1; },
         "its tables take"},
        {"a negative vertex count", [&](std::string& b) { intAt(b, kTile + 28) = -5; }, "a count of -5"},
        {"a cut tile", [&](std::string& b) { b.resize(b.size() - 4); }, "its tables take"},
        {"a vertex at infinity", [&](std::string& b) { floatAt(b, kTile + 100) = INFINITY; },
         "not a finite number"},
        {"a polygon corner past the vertices",
         [&](std::string& b) {
             // With 10 vertices, say, the polygons begin at 24 + 100 + 120 = 244 and the first
             // corner index is at 248, after the polygon's 4-byte link field. The value written,
             // 0xfff0, is the 65520 that the warning must name.
             const size_t corners = kTile + 100 + 12 * size_t(intAt(b, kTile + 28)) + 4;
             *reinterpret_cast<uint16_t*>(b.data() + corners) = 0xfff0;
         },
         "polygon 0 names vertex 65520"},
        {"a polygon of no kind Detour knows",  // the type in the top two bits of its last byte
         [&](std::string& b) {
             // A polygon takes 32 bytes, so its last byte is at +31. Setting the top bit makes the
             // two-bit type 2 or 3, while Detour defines only 0 for ground and 1 for an off-mesh
             // connection.
             const size_t polygon = kTile + 100 + 12 * size_t(intAt(b, kTile + 28));
             b[polygon + 31] = char(b[polygon + 31] | 0x80);
         },
         "polygon 0 is of the wrong kind"},
        {"a tile off the grid's origin", [&](std::string& b) { intAt(b, kTile + 12) = 1; },
         "away from the grid's origin"},
        {"a polygon without its detail triangles",  // the first detail mesh: vertex and triangle counts at
                                                    // +8, +9
         [&](std::string& b) {
             // The detail meshes follow three tables of varying length: vertices of 12 bytes,
             // polygons of 32 and links of 12. All three counts are read from the tile's own
             // header, so the offset holds whatever size the bake gives.
             const size_t detail = kTile + 100 + 12 * size_t(intAt(b, kTile + 28)) +
                                   32 * size_t(intAt(b, kTile + 24)) + 12 * size_t(intAt(b, kTile + 32));
             b[detail + 9] = 0;
         },
         "detail triangles for its"},
        {"bounds inside out", [&](std::string& b) { floatAt(b, kTile + 72) = floatAt(b, kTile + 84) + 1; },
         "minimum lies above"},
        // Finite, but far enough that Detour's squared distances to it overflow.
        {"a vertex far outside its bounds", [&](std::string& b) { floatAt(b, kTile + 100) = 1e30f; },
         "a vertex outside its bounds"},
        {"bounds reaching past any scene", [&](std::string& b) { floatAt(b, kTile + 84) = 1e30f; },
         "a thousand kilometres"},
    };
    ASSERT_TRUE(Load().mesh);
    std::string good;
    {
        std::ifstream in(File(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        // Sealed again, so only the contents can tell: the size at 16, the CRC-32 at 20.
        intAt(bytes, 16) = int32_t(bytes.size() - kTile);
        // The span starts at the tile, so the checksum covers neither the header nor itself. It
        // has to be taken after the damage, which may also have shortened the tile.
        const uint32_t crc = nav::Crc32(std::as_bytes(std::span(bytes.data() + kTile, bytes.size() - kTile)));
        std::memcpy(bytes.data() + 20, &crc, 4);
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
        const NavMeshBakeResult rebuilt = Load();
        ASSERT_TRUE(rebuilt.mesh) << c.name << ": " << rebuilt.error;
        EXPECT_FALSE(rebuilt.fromCache) << c.name;
        EXPECT_NE(rebuilt.warning.find("inconsistent contents"), std::string::npos)
            << c.name << ": " << rebuilt.warning;
        // The general phrase and the case's own are both required, so a file turned down by some
        // other check doesn't pass for this one.
        EXPECT_NE(rebuilt.warning.find(c.problem), std::string::npos) << c.name << ": " << rebuilt.warning;
        EXPECT_TRUE(Load().fromCache) << c.name << ": the rebuilt mesh was not stored";
    }
}

TEST_F(NavMeshCacheTest, APipeOrAFolderInPlaceOfTheFileIsIgnoredWithoutHangingAndReplaced) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a folder");
        // Nothing has been loaded yet in the first round, and neither mkfifo nor create_directory
        // makes missing parents.
        fs::create_directories(fs::path(File()).parent_path());
        if (pipe) {
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        } else {
            fs::create_directory(File());
        }
        const NavMeshBakeResult r = Load();  // opening the pipe would wait for a writer for ever
        ASSERT_TRUE(r.mesh) << r.error;
        EXPECT_FALSE(r.fromCache);
        EXPECT_NE(r.warning.find("not a regular file"), std::string::npos) << r.warning;
        if (pipe) {
            EXPECT_TRUE(Load().fromCache) << "the new bake replaced the pipe";
        }
        // Clears the path for the next round, where creating the folder needs the name to be free;
        // remove_all copes with a file and with a folder.
        fs::remove_all(File());
    }
}

TEST_F(NavMeshCacheTest, UnwritableFolderStillGivesAMesh) {
    fs::create_directories(folder.parent_path());
    // A regular file now holds the folder's name, so no cache file can be created beneath it. This
    // failure must surface as a warning beside a usable mesh, not as a failed bake.
    std::ofstream(folder.string()) << "a file where the folder should be";
    const NavMeshBakeResult r = Load();
    EXPECT_TRUE(r.mesh);
    EXPECT_NE(r.warning.find("could not"), std::string::npos) << r.warning;
    fs::remove(folder);
}

TEST_F(NavMeshCacheTest, EmptyFolderDisablesTheCache) {
    const NavMeshCache none("");
    EXPECT_FALSE(none.LoadOrBake(level.vertices, level.indices, FixtureSettings()).fromCache);
    // The inputs are those of the call above, so anything it had stored would show up here as a
    // hit.
    EXPECT_FALSE(none.LoadOrBake(level.vertices, level.indices, FixtureSettings()).fromCache);
}

TEST(NavMeshCacheFolder, FollowsXdgCacheHomeThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* expected;
    };
    // An empty or relative XDG_CACHE_HOME is ignored, as the XDG base directory rules say.
    const Case cases[] = {
        {"/tmp/xdg", "/tmp/xdg/latchkey/navmesh"},
        {nullptr, "/home/tester/.cache/latchkey/navmesh"},
        {"", "/home/tester/.cache/latchkey/navmesh"},
        {"relative", "/home/tester/.cache/latchkey/navmesh"},
    };
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    // The texts are copied because setenv may invalidate what getenv returned. Afterwards the old
    // pointers serve only as flags, telling a variable that was unset from one that was set but
    // empty.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/tester", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_CACHE_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        // A failed EXPECT lets the loop go on, so the restoring below is still reached; an ASSERT
        // would return and leave the changed environment to later tests in this process.
        EXPECT_EQ(NavMeshCache::DefaultFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    oldXdg ? ::setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace lk::test
