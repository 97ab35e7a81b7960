#pragma once
// A test of runs through the runner: a folder of the test's own for its files, and reading what a
// run left there (its dump) back as text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace lk::test {

/// Base of a runner test: Path() names a file in the test's own folder, removed after the test.
class RunFolderTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }
    /// The text of "dump.json" in the folder, empty when the run wrote none.
    std::string Dump() const {
        std::ifstream in(Path("dump.json"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// The dump's text for the object at `path`, up to the next object; empty when it is absent.
    static std::string ObjectIn(const std::string& json, const std::string& path) {
        const size_t at = json.find("\"path\":\"" + path + "\"");
        return at == std::string::npos ? "" : json.substr(at, json.find("\"path\"", at + 8) - at);
    }

private:
    TempFolder folder_;
};

}  // namespace lk::test
