// Where the runner finds its content: beside the executable, in the system's data folders, in the
// source tree, or where --content says; and what it says when there is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content_location.h"
#include "tests/support/temp_folder.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

TEST(ContentLocation, CandidatesRunFromThePrefixThroughTheDataFoldersToTheSourceTree) {
    struct Case {
        const char* what;
        ContentSearch search;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // bin/../share/latchkey first; then each absolute $XDG_DATA_DIRS entry in its order (the
        // relative and the empty ones are invalid by the XDG rules); the source tree last.
        {"installed",
         {"", "/opt/lk/bin/", "rel/share::/usr/share/:/srv/data", "/src/content", "/build"},
         {"/opt/lk/share/latchkey", "/usr/share/latchkey", "/srv/data/latchkey", "/src/content"}},
        // An unset $XDG_DATA_DIRS means /usr/local/share:/usr/share.
        {"no data dirs",
         {"", "/opt/lk/bin/", "", "/src/content", "/build"},
         {"/opt/lk/share/latchkey", "/usr/local/share/latchkey", "/usr/share/latchkey", "/src/content"}},
        // In its build folder the source tree comes before any installed copy, which may be stale.
        {"development",
         {"", "/build/app/", "/usr/share", "/src/content", "/build"},
         {"/build/share/latchkey", "/src/content", "/usr/share/latchkey"}},
        // A sibling folder whose name only starts like the build folder's is not inside it.
        {"sibling of the build",
         {"", "/build-copy/app/", "/usr/share", "/src/content", "/build"},
         {"/build-copy/share/latchkey", "/usr/share/latchkey", "/src/content"}},
        // --content is the only place looked at.
        {"explicit", {"my/content", "/opt/lk/bin/", "/usr/share", "/src/content", "/build"}, {"my/content"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentCandidates(c.search), c.expected) << c.what;
}

// A fake machine: an installed prefix, two system data folders, a source tree and a build.
class ContentMachine : public testing::Test {
protected:
    std::string At(const std::string& relative) const { return temp.File(relative); }
    void MakeContent(const std::string& relative) const {
        fs::create_directories(At(relative));
        std::ofstream(At(relative + "/scenes.yaml")) << "scenes: []\n";
    }
    ContentSearch Search(std::string executable, std::string dataDirs) const {
        return {"", At(executable), std::move(dataDirs), At("source/content"), At("build")};
    }
    std::string Find(const ContentSearch& search) {
        error.clear();
        return FindContentFolder(search, error);
    }

    test::TempFolder temp;
    std::string error;
};

TEST_F(ContentMachine, TheFirstFolderHoldingTheSceneIndexWins) {
    MakeContent("prefix/share/latchkey");
    MakeContent("data1/latchkey");
    MakeContent("data2/latchkey");
    MakeContent("source/content");
    const std::string dataDirs = At("data1") + ":" + At("data2");

    EXPECT_EQ(Find(Search("prefix/bin/", dataDirs)), At("prefix/share/latchkey"));
    // Moved elsewhere without its share/ folder: the system's data folders, in their order.
    EXPECT_EQ(Find(Search("moved/bin/", At("absent") + ":" + At("data2") + ":" + At("data1"))),
              At("data2/latchkey"));
    EXPECT_EQ(Find(Search("build/app/", dataDirs)), At("source/content"));
    ContentSearch named = Search("prefix/bin/", dataDirs);
    named.explicitFolder = At("data2/latchkey");
    EXPECT_EQ(Find(named), At("data2/latchkey"));
    EXPECT_TRUE(error.empty()) << error;
}

TEST_F(ContentMachine, NoContentIsAClearErrorThatNamesWhereItLooked) {
    // A folder named like the index is not content.
    fs::create_directories(At("data1/latchkey/scenes.yaml"));
    const ContentSearch search = Search("moved/bin/", At("data1"));
    EXPECT_EQ(Find(search), "");
    for (const std::string& looked : {At("moved/share/latchkey"), At("data1/latchkey"), At("source/content")})
        EXPECT_NE(error.find("\n  " + looked), std::string::npos) << error;
    EXPECT_NE(error.find("--content DIR"), std::string::npos) << error;

    // A named folder without content is an error even where other content exists.
    MakeContent("prefix/share/latchkey");
    ContentSearch named = Search("prefix/bin/", "");
    named.explicitFolder = At("data1");
    EXPECT_EQ(Find(named), "");
    EXPECT_NE(error.find(At("data1") + " holds no game content"), std::string::npos) << error;
}

}  // namespace
}  // namespace lk
