#pragma once
#include <string>

namespace lk {

/// A problem in a content file, reported as "file:line: message" (line 0: the file as a whole).
struct ContentError {
    std::string file;
    int line = 0;
    std::string message;
    std::string ToString() const;
};

/// Why a content file cannot be read, or "" when `path` names a regular file. Every reader asks
/// before it opens, so a folder (an empty or a wrong path resolves to one) or a pipe is a content
/// error, never an abort or a hang. Costs one stat.
std::string ContentFileProblem(const std::string& path);

}  // namespace lk
