#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace lk {

enum class LogLevel { Info, Warning, Error };

/// The engine log, one per process, written on the frame thread. Lines read
/// "FRAME LEVEL message" (levels info, warning, error), UTF-8, to standard error and to an
/// optional file. An engine error (an exception escaping a behaviour or a sequence) is also an
/// error line, and makes the runner exit with code 1.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void EngineError(std::string_view message);

    static void Write(LogLevel level, std::string_view message);
    static std::string_view LevelName(LogLevel level);

    /// Where the frame number of each line comes from (the running world's frame counter).
    static void SetFrameSource(const int64_t* frameCounter);
    /// Also writes the log to `path` (empty: no file); false when it cannot be opened.
    static bool SetFile(const std::string& path);
    static void SetEcho(bool toStandardError);
    static bool HadEngineError();
    /// Errors written since the start; a runner compares two counts to see whether a step of its
    /// own (loading the scene) logged one.
    static int64_t ErrorCount();
    static void ClearEngineError();

    /// Tests read what was logged; a capture keeps every line until it is destroyed.
    struct Line {
        int64_t frame;
        LogLevel level;
        std::string message;
    };
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        const std::vector<Line>& Lines() const { return lines_; }
        bool Contains(std::string_view text, LogLevel level) const;
        size_t Count(std::string_view text) const;

    private:
        friend class Log;
        std::vector<Line> lines_;
        Capture* previous_;
    };
};

}  // namespace lk
