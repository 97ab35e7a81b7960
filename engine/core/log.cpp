/*
 * Formats each message as one line and sends it to up to three places: standard error, a file and
 * the innermost capture. The shorthand methods all funnel into Write, which counts errors and
 * reads the current frame through a pointer. The settings sit in one LogState, so a change holds
 * for the whole process.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace lk {

namespace {
struct LogState {
    // Read again at each write, so the counter must outlive its use here or be replaced with null,
    // which logs frame 0.
    const int64_t* frame = nullptr;
    std::ofstream file;
    bool echo = true;
    bool engineError = false;
    int64_t errorCount = 0;
    Log::Capture* capture = nullptr;
};
// Built on first use, so logging also works from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level == LogLevel::Error)
        ++s.errorCount;
    const int64_t frame = s.frame ? *s.frame : 0;
    std::string line = std::to_string(frame);
    line += ' ';
    line += LevelName(level);
    line += ' ';
    line += message;
    line += '\n';
    if (s.echo)
        std::fwrite(line.data(), 1, line.size(), stderr);
    if (s.file.is_open())
        s.file << line << std::flush;
    // Only the newest capture gets the line; an outer one misses whatever is logged while an inner
    // one lives.
    if (s.capture)
        s.capture->lines_.push_back({frame, level, std::string(message)});
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

// The flag is separate from the error count: ClearEngineError resets it and leaves the count as it
// was.
void Log::EngineError(std::string_view message) {
    State().engineError = true;
    Write(LogLevel::Error, message);
}

void Log::SetFrameSource(const int64_t* frameCounter) {
    State().frame = frameCounter;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open())
        s.file.close();
    if (path.empty())
        return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::SetEcho(bool toStandardError) {
    State().echo = toStandardError;
}
int64_t Log::ErrorCount() {
    return State().errorCount;
}
bool Log::HadEngineError() {
    return State().engineError;
}
void Log::ClearEngineError() {
    State().engineError = false;
}

Log::Capture::Capture() : previous_(State().capture) {
    State().capture = this;
}
// Captures link back like a stack, so they must be destroyed in the reverse order of their
// creation.
Log::Capture::~Capture() {
    State().capture = previous_;
}

bool Log::Capture::Contains(std::string_view text, LogLevel level) const {
    for (const Line& l : lines_)
        if (l.level == level && l.message.find(text) != std::string::npos)
            return true;
    return false;
}

size_t Log::Capture::Count(std::string_view text) const {
    size_t n = 0;
    for (const Line& l : lines_)
        n += l.message.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace lk
