#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace lk {

/// The persisted key-value preference store: integers, floats and strings by key with defaults.
/// One file; Save() writes a temporary file and renames it over the old one (through a link to
/// its target), so a crash never leaves a half-written file. Reading keeps every line that reads
/// (CRLF line ends and a byte-order mark are fine) and skips a bad one with a warning naming its
/// line. A file that cannot be read at all (no permission, not a regular file, not ours) gives
/// defaults and a warning, and is never saved over: the first save keeps it beside as ".bad".
/// Unsaved changes are also written by the world at a normal quit.
class PreferenceStore {
public:
    /// Loads `path` now; an empty path keeps everything in memory.
    explicit PreferenceStore(std::string path);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file atomically; false (and a warning) when it cannot. A write costs a disk
    /// sync (milliseconds): values changed every frame (a slider being dragged) ask with
    /// RequestSave instead.
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }

    /// Asks for a save soon: the world writes the file at the end of a frame once
    /// kSaveCoalesceSeconds of real time have passed since the last such write, so changes made
    /// every frame cost a few writes a second, and the last one is on disk within that time.
    void RequestSave() { saveRequested_ = true; }
    bool SaveRequested() const { return saveRequested_; }
    /// The world's end-of-frame call: saves when a save was asked for and is due at `now`.
    void SaveIfDue(double now);
    static constexpr double kSaveCoalesceSeconds = 0.25;
    const std::string& Path() const { return path_; }

    /// The default location: $XDG_CONFIG_HOME/latchkey/preferences (~/.config when unset).
    static std::string DefaultPath();

private:
    using Value = std::variant<int, float, std::string>;
    enum class FileState { Missing, Read, Unreadable };
    void Load();
    FileState ReadFile(std::string& text) const;
    bool ReadLine(std::string_view line);
    std::string TargetPath() const;
    bool SetAsideUnreadable(const std::string& target);
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool unreadable_ = false;  // a file is there that could not be read: never saved over
    bool saveRequested_ = false;
    double lastRequestedSaveAt_ = -kSaveCoalesceSeconds;
};

}  // namespace lk
