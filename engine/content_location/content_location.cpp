/*
 * Picks the content folder by listing candidate folders in order of preference and taking the
 * first that holds the index file. One function gathers the process's facts into a plain struct, a
 * second turns that struct into the ordered list, and a third probes the list and words the error.
 * Keeping the gathering apart lets the order be tested with made-up folders.
 */
#include "engine/content_location.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace lk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kIndexFile = "scenes.yaml";
// The XDG base directory rules' value for an unset or empty $XDG_DATA_DIRS.
constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

// Works on the text alone, without resolving links: "/opt/game/bin/../share/latchkey" becomes
// "/opt/game/share/latchkey". Trailing slashes go, but a lone "/" stays.
std::string Normal(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Compares whole path components, so "/src/build2" is not inside "/src/build", while a folder
// counts as inside itself. Links are resolved first, so two spellings of one folder match.
bool IsInside(const std::string& folder, const std::string& root) {
    if (folder.empty() || root.empty())
        return false;
    std::error_code ignored;
    const fs::path inner = fs::weakly_canonical(folder, ignored), outer = fs::weakly_canonical(root, ignored);
    auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // A trailing separator leaves an empty last component; it matches anything.
    return outerEnd == outer.end() || (std::next(outerEnd) == outer.end() && outerEnd->empty());
}

// "/usr/share::data:/opt/" adds "/usr/share/latchkey" and "/opt/latchkey"; the empty and the
// relative entry are skipped. The defaults replace only an empty value, not one whose entries are
// all skipped.
void AddDataDirs(std::string_view dirs, std::vector<std::string>& out) {
    if (dirs.empty())
        dirs = kDefaultDataDirs;
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        // The XDG rules: a relative entry is invalid and ignored.
        if (!dir.empty() && dir.front() == '/')
            out.push_back(Normal(fs::path(dir) / "latchkey"));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
}

// The error code overload makes a missing or unreadable folder count as a plain no instead of
// throwing.
bool HoldsContent(const std::string& folder) {
    std::error_code ignored;
    return fs::is_regular_file(fs::path(folder) / kIndexFile, ignored);
}

}  // namespace

std::vector<std::string> ContentCandidates(const ContentSearch& search) {
    if (!search.explicitFolder.empty())
        return {search.explicitFolder};
    std::vector<std::string> candidates;
    if (!search.executableFolder.empty())
        candidates.push_back(Normal(fs::path(search.executableFolder) / ".." / "share" / "latchkey"));
    // Decides only whether the source tree comes before or after the data folders; it is added
    // once at most, and the folder beside the executable stays ahead of it either way.
    const bool development = IsInside(search.executableFolder, search.buildFolder);
    if (development && !search.sourceContent.empty())
        candidates.push_back(search.sourceContent);
    AddDataDirs(search.xdgDataDirs, candidates);
    if (!development && !search.sourceContent.empty())
        candidates.push_back(search.sourceContent);
    return candidates;
}

std::string FindContentFolder(const ContentSearch& search, std::string& error) {
    const std::vector<std::string> candidates = ContentCandidates(search);
    for (const std::string& folder : candidates)
        if (HoldsContent(folder))
            return folder;
    if (!search.explicitFolder.empty()) {
        error = "latchkey: " + search.explicitFolder + " holds no game content (no " +
                std::string(kIndexFile) + ")";
        return {};
    }
    error =
        "latchkey: cannot find the game's content (a folder with " + std::string(kIndexFile) + "); looked in";
    for (const std::string& folder : candidates)
        error += "\n  " + folder;
    error += "\nInstall the game with cmake --install, or name the folder with --content DIR.";
    return {};
}

ContentSearch ThisProcessContentSearch(std::string explicitFolder) {
    ContentSearch search;
    search.explicitFolder = std::move(explicitFolder);
    // SDL hands over a string that must go back through SDL_free. On null the folder stays empty,
    // which drops the share candidate and rules out a development build.
    if (char* base = SDL_GetBasePath()) {
        search.executableFolder = base;
        SDL_free(base);
    }
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"))
        search.xdgDataDirs = dirs;
    search.sourceContent = LK_SOURCE_DIR "/content";
    search.buildFolder = LK_BINARY_DIR;
    return search;
}

}  // namespace lk
