/*
 * Loads typed key-value entries from a text file into an ordered map and writes the whole map back
 * on Save. Loading runs once, in the constructor: ReadFile fetches the bytes, Load checks the
 * header, and ReadLine parses one entry at a time. Getters and setters touch memory alone; setters
 * raise dirty_, and Save lowers it unless the write fails. When loading finds a file it cannot
 * use, unreadable_ is set, and Save must move that file aside before it may write. RequestSave and
 * SaveIfDue limit how often frequent changes reach the disk.
 */
#include "engine/core/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace lk {

// File format: a header line, then one "type<TAB>key<TAB>value" line per entry, with
// backslash escapes for tab, newline and backslash in keys and strings.
namespace {
constexpr std::string_view kHeader = "latchkey-preferences 1";

// Turns the characters that frame the format into two-character escapes, so that a tab or newline
// in a key or string cannot break the column layout; Unescape reverses it.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Fails on a lone backslash at the end or an unknown escape such as \x, and ReadLine then rejects
// the whole entry. By then out may hold a partial result.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            return false;
        if (s[i] == '\\')
            out += '\\';
        else if (s[i] == 't')
            out += '\t';
        else if (s[i] == 'n')
            out += '\n';
        else
            return false;
    }
    return true;
}

// Empty fields are kept, so an entry with an empty string value still splits into three parts. The
// views point into line, which must outlive them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // The whole text must be consumed: 12abc stops at the a and fails, as does a number too large
    // for T.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
    if (!path_.empty())
        Load();
}

std::string PreferenceStore::DefaultPath() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"))
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/latchkey/preferences";
}

// Reads the whole file, or says why not. Only a regular file is read, and it is opened without
// blocking, so a pipe or a device in its place cannot hang the start.
PreferenceStore::FileState PreferenceStore::ReadFile(std::string& text) const {
    struct stat info {};
    // Only ENOENT counts as a first run. Any other failure may hide an existing file, so it is
    // reported as unreadable and Save will set the file aside.
    if (::stat(path_.c_str(), &info) != 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    if (!S_ISREG(info.st_mode))
        return FileState::Unreadable;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileState::Unreadable;
    // Checked again on the open descriptor, because the path may name something else by now than
    // it did at stat.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileState::Unreadable;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    ::close(fd);
    // After a failed read, text may hold the first part of the file, and Load ignores it.
    return n < 0 ? FileState::Unreadable : FileState::Read;
}

void PreferenceStore::Load() {
    std::string text;
    switch (ReadFile(text)) {
        case FileState::Missing:
            return;  // first run: no file yet
        case FileState::Unreadable:
            unreadable_ = true;
            Log::Warning(
                Format("Preferences file {0} is unreadable (not a regular file, or not ours to read); "
                       "using defaults, and it is kept as {0}.bad before anything is saved over it",
                       path_));
            return;
        case FileState::Read:
            break;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);  // a byte-order mark left by an editor
    std::istringstream in(text);
    std::string line;
    // An empty file has no header line and so counts as unreadable too.
    if (!std::getline(in, line) ||
        (line.ends_with('\r') ? line.substr(0, line.size() - 1) : line) != kHeader) {
        unreadable_ = true;
        Log::Warning(
            Format("Preferences file {0} is unreadable (not a preferences file); using defaults, and "
                   "it is kept as {0}.bad before anything is saved over it",
                   path_));
        return;
    }
    // Every line that reads is kept; one that does not is skipped and named.
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.ends_with('\r'))
            line.pop_back();
        if (line.empty())
            continue;
        if (!ReadLine(line))
            Log::Warning(Format("Preferences file {0}:{1}: unreadable line skipped", path_, number));
    }
}

bool PreferenceStore::ReadLine(std::string_view line) {
    const auto parts = SplitTabs(line);
    std::string key, text;
    if (parts.size() != 3 || !Unescape(parts[1], key) || !Unescape(parts[2], text))
        return false;
    if (parts[0] == "i") {
        int v = 0;
        if (!ParseNumber(text, v))
            return false;
        // When a key appears twice, the later line wins, along with its type.
        values_[key] = v;
    } else if (parts[0] == "f") {
        float v = 0;
        // from_chars also accepts inf and nan, which are turned away here.
        if (!ParseNumber(text, v) || !std::isfinite(v))
            return false;
        values_[key] = v;
    } else if (parts[0] == "s") {
        values_[key] = text;
    } else {
        return false;
    }
    return true;
}

// The file the path names: a link is written through to its target, so the link stays.
std::string PreferenceStore::TargetPath() const {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path_, ec))
        return path_;
    const std::filesystem::path target = std::filesystem::read_symlink(path_, ec);
    if (ec)
        return path_;
    return (target.is_absolute() ? target : std::filesystem::path(path_).parent_path() / target).string();
}

void PreferenceStore::SaveIfDue(double now) {
    // The last save time starts at -0.25, so a request at time 0 is due at once: 0 + 0.25 is not
    // below 0.25.
    if (!saveRequested_ || now - lastRequestedSaveAt_ < kSaveCoalesceSeconds)
        return;
    // Set before the result is known, so a failed write also uses up the interval. Trying again
    // takes a new request, since Save clears the old one.
    lastRequestedSaveAt_ = now;
    Save();
}

bool PreferenceStore::Save() {
    dirty_ = false;
    saveRequested_ = false;
    if (path_.empty())
        return true;
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            text << "i\t" << Escape(key) << '\t' << *i << '\n';
        else if (auto* f = std::get_if<float>(&value))
            text << "f\t" << Escape(key) << '\t' << ToText(*f) << '\n';
        else
            text << "s\t" << Escape(key) << '\t' << Escape(std::get<std::string>(value)) << '\n';
    }
    const std::string data = text.str();
    const std::string target = TargetPath();
    // Kept in the target's directory so that rename stays within one file system, where it
    // replaces the old file in a single step.
    const std::string temp = target + ".tmp";
    std::error_code ec;
    // The error code is not checked here: if the directory is still missing, fopen fails below and
    // takes the common failure path.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    if (unreadable_ && !SetAsideUnreadable(target)) {
        dirty_ = true;
        return false;
    }
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // The data must reach the disk before the rename; otherwise a crash could leave the real name
    // on an incomplete file.
    ok = f && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0 && ok;
    if (f)
        std::fclose(f);
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        dirty_ = true;
        Log::Warning(Format("Could not save preferences to {0}", path_));
    }
    return ok;
}

// What could not be read is the player's: it goes beside the new file rather than under it.
bool PreferenceStore::SetAsideUnreadable(const std::string& target) {
    const std::string aside = target + ".bad";
    // ENOENT means the file has gone since loading, which leaves nothing to keep.
    if (std::rename(target.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
        Log::Warning(
            Format("Could not save preferences to {0}: the unreadable file there could not be kept "
                   "as {1}, so it is left as it is",
                   target, aside));
        return false;
    }
    unreadable_ = false;
    return true;
}

// A key stored under another type gives the fallback; nothing is converted, so GetInt on a stored
// float 3 returns fallback.
int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (auto* i = std::get_if<int>(&it->second))
        return *i;
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (auto* f = std::get_if<float>(&it->second))
        return *f;
    return fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::string(fallback);
    if (auto* s = std::get_if<std::string>(&it->second))
        return *s;
    return std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    // Replaces the type along with the value: a key that held a string holds an int afterwards.
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Deleting an absent key leaves dirty_ alone, so it does not count as an unsaved change.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

}  // namespace lk
