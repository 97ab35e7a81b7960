#pragma once
// Where the game's content lives: beside an installed or relocated executable, in the system's
// data folders, or in the source tree of a development build. The runner asks once at start-up,
// before it makes the world; nothing here runs in a frame.
#include <string>
#include <vector>

namespace lk {

/// What the runner knows when it looks for the game's content: a folder that holds scenes.yaml.
/// Filled once at start-up from the process (ThisProcessContentSearch) or by a test.
struct ContentSearch {
    std::string explicitFolder;    // --content DIR; when set, the only folder looked at
    std::string executableFolder;  // the folder of the running executable; empty when unknown
    std::string xdgDataDirs;       // $XDG_DATA_DIRS as read; empty when unset
    std::string sourceContent;     // the content folder of the source tree the build came from
    std::string buildFolder;       // that build's folder: an executable inside it is a development one
};

/// The folders looked at, best first:
///   --content DIR alone when given;
///   otherwise <executable folder>/../share/latchkey (an installed or relocated game),
///   the source tree's content when the executable sits in its build folder (so a development build
///   never plays a stale installed copy), each absolute <dir>/latchkey of $XDG_DATA_DIRS
///   (/usr/local/share:/usr/share when it is unset or empty), and the source tree's content last.
std::vector<std::string> ContentCandidates(const ContentSearch& search);

/// The first candidate holding scenes.yaml, or an empty folder and, in `error`, a message that
/// lists every folder looked at and how to name one.
std::string FindContentFolder(const ContentSearch& search, std::string& error);

/// The search of the running process: SDL's base path, the environment, the compiled-in tree.
ContentSearch ThisProcessContentSearch(std::string explicitFolder);

}  // namespace lk
