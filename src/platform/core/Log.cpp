/*
 * Sends log lines to spdlog sinks and to any live captures, using one state object shared by the
 * whole program. Info, Warning and Error all end in Write, which records the line in each live
 * capture first and only then applies the level filter. Changing the console or file setting takes
 * effect through Rebuild, which makes a new logger from the current sinks.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace KorvEngine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    std::shared_ptr<spdlog::logger> logger;
    LogLevel level = LogLevel::Info;
    bool consoleEnabled = true;
    LogCapture* capture = nullptr;

    LogState() { Rebuild(); }

    // The logger gets its sinks at construction, so a changed sink has no effect until this runs.
    // It accepts every level because Write has already filtered, and it flushes from info up, so
    // each written line reaches the file at once.
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks;
        if (consoleEnabled) sinks.push_back(console);
        if (file) sinks.push_back(file);
        logger = std::make_shared<spdlog::logger>("korv", sinks.begin(), sinks.end());
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::info);
    }
};

// Built on first use, so logging also works during the initialisation of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::SetLevel(LogLevel level) { State().level = level; }

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& state = State();
    try {
        std::error_code ignored;
        // A failure here is not reported by itself: if the folder is really missing, opening the
        // file below throws and that is logged.
        std::filesystem::create_directories(file.parent_path(), ignored);
        state.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
    } catch (const spdlog::spdlog_ex& error) {
        // A file opened earlier is dropped too. Rebuilding before the warning keeps the old sink
        // from receiving it.
        state.file.reset();
        state.Rebuild();
        Warning("Cannot open the log file {}: {}", file.string(), error.what());
        return false;
    }
    state.Rebuild();
    return true;
}

void Log::CloseFile() {
    // The current logger still shares the sink, so the file is released only by the rebuild.
    State().file.reset();
    State().Rebuild();
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
    State().Rebuild();
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    if (text == "info") level = LogLevel::Info;
    else if (text == "warning") level = LogLevel::Warning;
    else if (text == "error") level = LogLevel::Error;
    else return false;
    return true;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    for (LogCapture* capture = state.capture; capture != nullptr; capture = capture->_outer) {
        capture->_lines.push_back(LogLine{level, std::string(text)});
    }
    if (level < state.level) return;
    // The text is passed as an argument, so braces in it are printed, not read as placeholders.
    state.logger->log(ToSpd(level), "{}", text);
}

void Log::PushCapture(LogCapture* capture) {
    capture->_outer = State().capture;
    State().capture = capture;
}

void Log::PopCapture(LogCapture* capture) {
    LogState& state = State();
    // Walks the links themselves, so a capture can leave from any position: with B inside A,
    // removing A first makes B's outer link null.
    for (LogCapture** link = &state.capture; *link != nullptr; link = &(*link)->_outer) {
        if (*link == capture) {
            *link = capture->_outer;
            return;
        }
    }
}

LogCapture::LogCapture() { Log::PushCapture(this); }
LogCapture::~LogCapture() { Log::PopCapture(this); }

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [level](const LogLine& line) { return line.level == level; }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    }));
}

}  // namespace KorvEngine
