// The game as a player installs it: cmake --install into a prefix, moved elsewhere, started from a
// folder that is neither the source tree nor the prefix.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a shell command and gives its exit code (-1 when it did not exit normally).
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// cmake --install writes its list of installed files into the build folder; the test puts back
// what was there, so a maintainer's own install keeps its list and nothing of the test outlives it.
class KeepInstallManifest {
public:
    KeepInstallManifest() : existed_(fs::exists(kPath)), text_(existed_ ? Read(kPath) : "") {}
    ~KeepInstallManifest() {
        std::error_code ignored;
        if (existed_)
            std::ofstream(kPath, std::ios::binary) << text_;
        else
            fs::remove(kPath, ignored);
    }

private:
    static constexpr const char* kPath = LK_BINARY_DIR "/install_manifest.txt";
    bool existed_;
    std::string text_;
};

class InstalledGame : public testing::Test {
protected:
    // The game started from `cwd` with a home of its own: preferences, caches and data folders in
    // the temporary folder, and the sanitizers' list of the system libraries' known leaks.
    int Play(const std::string& executable, const std::string& arguments) const {
        fs::create_directories(temp.File("elsewhere"));
        return Shell("cd '" + temp.File("elsewhere") + "' && XDG_DATA_DIRS='" + temp.File("no-data") +
                     "' XDG_CACHE_HOME='" + temp.File("cache") + "' XDG_CONFIG_HOME='" + temp.File("config") +
                     "' LSAN_OPTIONS='suppressions=" LK_SOURCE_DIR
                     "/tools/lsan.supp:print_suppressions=0' '" +
                     executable + "' " + arguments + " --prefs '" + temp.File("prefs") + "' >'" +
                     temp.File("out.txt") + "' 2>&1");
    }

    test::TempFolder temp;
};

TEST_F(InstalledGame, InstallsInTheLinuxLayoutAndPlaysAfterTheFolderMoves) {
    const std::string staged = temp.File("staged");
    const KeepInstallManifest manifest;
    ASSERT_EQ(Shell("'" LK_CMAKE_COMMAND "' --install '" LK_BINARY_DIR "' --prefix '" + staged + "' >'" +
                    temp.File("install.log") + "' 2>&1"),
              0)
        << "build the latchkey target first\n"
        << Read(temp.File("install.log"));
    const fs::perms executable = fs::status(staged + "/bin/latchkey").permissions();
    EXPECT_NE(executable & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(staged + "/share/latchkey/scenes.yaml"));
    EXPECT_TRUE(fs::is_regular_file(staged + "/share/latchkey/scenes/bazovaya.yaml"));
    EXPECT_TRUE(fs::is_regular_file(staged + "/share/icons/hicolor/scalable/apps/latchkey.svg"));
    const std::string entry = Read(staged + "/share/applications/latchkey.desktop");
    for (const char* line :
         {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=latchkey\n", "\nIcon=latchkey\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    // Nothing compiled in may point at the prefix: the game must follow its folder.
    const std::string prefix = temp.File("moved");
    fs::rename(staged, prefix);
    const std::string dump = temp.File("dump.json"), log = temp.File("run.log");
    ASSERT_EQ(
        Play(prefix + "/bin/latchkey", "--headless --scene Scenes/Bazovaya --frames 30 --seed 1 --log '" +
                                           log + "' --dump-at-exit '" + dump + "'"),
        0)
        << Read(temp.File("out.txt"));
    EXPECT_NE(Read(log).find("Content from " + prefix + "/share/latchkey\n"), std::string::npos) << Read(log);
    const std::string json = Read(dump);
    EXPECT_NE(json.find(R"("scene":"Scenes/Bazovaya")"), std::string::npos) << json.substr(0, 200);
    EXPECT_NE(json.find(R"("frame":30)"), std::string::npos) << json.substr(0, 200);

    // A named folder without content stops the start with a message, not a crash.
    fs::create_directories(temp.File("empty"));
    EXPECT_EQ(Play(prefix + "/bin/latchkey", "--headless --frames 1 --content '" + temp.File("empty") + "'"),
              2);
    EXPECT_NE(Read(temp.File("out.txt")).find(temp.File("empty") + " holds no game content"),
              std::string::npos)
        << Read(temp.File("out.txt"));
}

}  // namespace
}  // namespace lk
