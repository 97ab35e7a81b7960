#pragma once
// A folder of one test's own, so nothing a test writes outlives it or meets another run's files.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace lk::test {

/// Made fresh and unique under the system's temporary directory when constructed; removed with
/// everything in it when destroyed. Not copyable.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "latchkey-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// One folder for the whole test process, made on first use and removed at its exit: for files
/// several tests of a binary write under names of their own.
inline const TempFolder& ProcessTempFolder() {
    static const TempFolder folder;
    return folder;
}

}  // namespace lk::test
