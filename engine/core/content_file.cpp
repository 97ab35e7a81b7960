/*
 * Describes content problems as text; the path check answers with a reason instead of throwing.
 */
#include "engine/core/content_file.h"

#include <filesystem>

#include "engine/core/format.h"

namespace lk {

std::string ContentError::ToString() const {
    return Format("{0}:{1}: {2}", file, line, message);
}

std::string ContentFileProblem(const std::string& path) {
    namespace fs = std::filesystem;
    // Passing an error_code keeps a failed stat from throwing; the outcome is judged from the
    // returned status alone.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return "cannot open the file";
    if (fs::is_directory(status))
        return "cannot open the file: it is a folder";
    if (!fs::is_regular_file(status))
        return "cannot open the file: not a regular file";
    return "";
}

}  // namespace lk
