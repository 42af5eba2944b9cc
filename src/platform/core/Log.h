#pragma once

#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

enum class LogLevel { Info, Warning, Error };

class LogCapture;

// The game's log: info, warning and error lines to stderr and, once opened, a log file.
class Log {
public:
    // Sets the lowest level that is written.
    static void SetLevel(LogLevel level);
    // Also writes every line to the given file (appending); false when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    // Stops writing to the log file.
    static void CloseFile();
    // Turns the stderr lines off or on (tests keep their output clean).
    static void SetConsoleEnabled(bool enabled);

    // Writes one informational line.
    static void Info(std::string_view text);
    // Writes one warning line.
    static void Warning(std::string_view text);
    // Writes one error line.
    static void Error(std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // Parses "info", "warning" or "error".
    static bool ParseLevel(std::string_view text, LogLevel& level);

private:
    friend class LogCapture;
    static void Write(LogLevel level, std::string_view text);
    static void PushCapture(LogCapture* capture);
    static void PopCapture(LogCapture* capture);
};

// One line that went through the log while a LogCapture was alive.
struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every log line written while it lives (for tests and the trace); nests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line recorded so far, oldest first.
    const std::vector<LogLine>& Lines() const { return _lines; }
    // How many recorded lines have this level.
    int Count(LogLevel level) const;
    // How many recorded lines of this level contain the text.
    int CountContaining(LogLevel level, std::string_view text) const;
    // Forgets the recorded lines.
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
    LogCapture* _outer = nullptr;
};

}  // namespace KorvEngine
