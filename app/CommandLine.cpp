/*
 * Turns the argument list into LaunchOptions, or into an exit status when the program should not
 * start a run. DescribeOptions ties each option to a field and, where its text can be malformed,
 * to a validator that returns an empty string to accept it or the error text to refuse it. The log
 * level and the window size travel as plain strings through the parse and are converted to their
 * fields afterwards. The script is read last, once the options are known to be good. Help and
 * version text go to out, and errors go to err as one line starting with "korv: ".
 */
#include "CommandLine.h"

#include "platform/core/QuotedText.h"
#include "platform/window/FramePacer.h"
#include "scene/GameScene.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <ostream>

namespace KorvApp {
namespace {

// KORV_VERSION has to be a string literal, because the two pieces are joined at compile time.
constexpr const char* kVersionText = "korv " KORV_VERSION;

// A value from the command line as an error line shows it.
std::string Shown(const std::string& text) { return "'" + KorvEngine::QuotedText(text) + "'"; }

// Accepts a whole number of at least zero that fits T.
template <typename T>
CLI::Validator WholeNumber() {
    // T should be the type of the field behind the option, so that a number too large for the
    // field is refused here with this message.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            T value{};
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // std::from_chars stops at the first character that does not fit, so comparing end
            // with the end of the text is what refuses "12x". Empty text, a leading "+" and
            // overflow come back as errors. For an unsigned T a minus sign is an error too, and
            // the last comparison matters only for signed types.
            if (error != std::errc() || end != text.data() + text.size() || value < T{}) {
                return "needs a whole number of at least 0, not " + Shown(text);
            }
            return {};
        },
        "N");
}

// Accepts a finite number of seconds above zero (a frame step; "inf" and "nan" are no steps).
const CLI::Validator kPositiveSeconds(
    [](std::string& text) -> std::string {
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // std::from_chars reads "inf" and "nan" without an error, and infinity is above zero, so
        // the isfinite test is needed to refuse it.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || !(value > 0.0f)) {
            return "needs a finite number of seconds above 0, not " + Shown(text);
        }
        return {};
    },
    "SECONDS");

// Accepts a skill of the bot: a finite number from 0 to 1.
const CLI::Validator kSkillLevel(
    [](std::string& text) -> std::string {
        float value = -1.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The range test is written as a negated "inside" check because every comparison with nan
        // is false: nan is refused here, while "below 0 or above 1" would let it through.
        if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.0f && value <= 1.0f)) {
            return "needs a number from 0 to 1, not " + Shown(text);
        }
        return {};
    },
    "0..1");

// Accepts a whole number of at least one that fits an int.
const CLI::Validator kAtLeastOne(
    [](std::string& text) -> std::string {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 1) {
            return "needs a whole number of at least 1, not " + Shown(text);
        }
        return {};
    },
    "K");

// The largest window side --window accepts, in pixels.
constexpr int kLargestWindowSide = 16384;

// Reads "WIDTHxHEIGHT" ("405x720"); false unless both are whole numbers from 1 to kLargestWindowSide.
bool ReadWindowSize(const std::string& text, int& width, int& height) {
    // For "405x720" the cross is at index 3, so the width is read from characters 0 to 2 and the
    // height from 4 to 6. A second cross, as in "405x720x2", stays in the height's part and makes
    // it fail.
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) return false;
    // Each side must use up its whole part of the text. The number is stored before its range is
    // checked, so "0x720" leaves 0 in width although the result is false: use the sizes only after
    // true.
    const auto readSide = [](const char* begin, const char* end, int& side) {
        const auto [stop, error] = std::from_chars(begin, end, side);
        return error == std::errc() && stop == end && begin != end && side >= 1 && side <= kLargestWindowSide;
    };
    const char* begin = text.data();
    return readSide(begin, begin + cross, width) && readSide(begin + cross + 1, begin + text.size(), height);
}

// Accepts a window size such as 405x720.
const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        int width = 0;
        int height = 0;
        if (!ReadWindowSize(text, width, height)) {
            return "needs WIDTHxHEIGHT in pixels from 1 to " + std::to_string(kLargestWindowSide) +
                   ", such as 405x720, not " + Shown(text);
        }
        return {};
    },
    "WxH");

// Accepts a folder that exists.
const CLI::Validator kExistingFolder(
    [](std::string& text) -> std::string {
        std::error_code error;
        // The overload with an error code reports a path that cannot be examined as false instead
        // of throwing. A path that names a plain file is refused as well.
        if (!std::filesystem::is_directory(text, error)) return "needs an existing folder, not " + Shown(text);
        return {};
    },
    "DIR");

// Accepts a level of the log.
const CLI::Validator kLogLevelName(
    [](std::string& text) -> std::string {
        KorvEngine::LogLevel level{};
        // The parsed level is dropped here; this call only tests the name, and ParseCommandLine
        // parses it again to keep it.
        if (!KorvEngine::Log::ParseLevel(text, level)) return "needs info, warning or error, not " + Shown(text);
        return {};
    },
    "LEVEL");

// Accepts a frame rate from 0 (uncapped) to FramePacer::kHighestRate frames per second.
const CLI::Validator kFrameRate(
    [](std::string& text) -> std::string {
        int value = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
            value > KorvEngine::FramePacer::kHighestRate) {
            return "needs a whole number of frames per second from 0 (uncapped) to " +
                   std::to_string(KorvEngine::FramePacer::kHighestRate) + ", not " + Shown(text);
        }
        return {};
    },
    "N");

// CLI11 keeps references to options, logLevel and windowSize and writes to them during the parse,
// so all three must outlive the app's parse call. The pointers kept from some add calls serve the
// excludes and needs rules, so those options must be added before the ones that refer to them.
void DescribeOptions(CLI::App& app, LaunchOptions& options, std::string& logLevel, std::string& windowSize) {
    CLI::Option* headless = app.add_flag("--headless", options.headless, "Run without window or sound");
    CLI::Option* frames = app.add_option("--frames", options.frames, "Stop after N frames")->check(WholeNumber<int>());
    app.add_option("--until-result", options.untilResult,
                   "Play until K results (matches) have been reached, then exit 0; exit 1 when the game gets stuck")
        ->check(kAtLeastOne)
        ->excludes(frames);
    app.add_option("--seed", options.seed, "Seed of the run's random generator (same seed, same match)")
        ->check(WholeNumber<uint64_t>());
    app.add_option("--dt", options.dt, "Frame step in seconds of a headless or screenshot run")
        ->check(kPositiveSeconds);
    app.add_option("--data-dir", options.dataDir, "Folder of the game data (Config/, Scene/, Sounds/)")
        ->check(kExistingFolder);
    app.add_option("--profile-dir", options.profileDir, "Folder of the saved profile and the log file");
    CLI::Option* script = app.add_option("--script", options.scriptFile,
                                         "Input script played as the player's touches and keys (see README.md, Scripts)");
    CLI::Option* autoplay =
        app.add_flag("--autoplay", options.autoplay,
                     "A bot plays: from the menu through the shop and the match to the result, with touches and keys")
            ->excludes(script);
    // Giving --skill without --autoplay is an error rather than being ignored.
    app.add_option("--skill", options.skill, "How well the --autoplay bot plays, from 0 to 1 (default 0.8)")
        ->check(kSkillLevel)
        ->needs(autoplay);
    // The path is not checked here; GameRunner opens the file later and returns kUsageErrorStatus
    // when that fails.
    app.add_option("--trace", options.traceFile, "Write what happened to FILE as JSON Lines");
    app.add_flag("--check-config", options.checkConfig,
                 "Check the game data (config tables, scene values), report and exit: 1 when a rule is broken");
    app.add_option("--log-level", logLevel, "Lowest level written to the log: info, warning or error")
        ->check(kLogLevelName);
    app.add_option("--window", windowSize, "Size of the window in pixels (default 405x720)")
        ->check(kWindowSize)
        ->excludes(headless);
    app.add_flag("--mute", options.mute, "Play without sound");
    app.add_flag("--stats", options.stats, "Print the number of frames and the average and worst frame times at exit");
    // The field is optional, so leaving the option out (use the screen's rate) stays distinct from
    // 0 (uncapped).
    app.add_option("--fps", options.fps,
                   "Frames per second of the window where vsync does not hold them (default: the screen's refresh "
                   "rate, else 60; 0: as fast as it goes, for measurements)")
        ->check(kFrameRate)
        ->excludes(headless);
    // The picture is read back from a window's renderer, which a headless run does not create, so
    // the two exclude each other.
    app.add_option("--screenshot", options.screenshotFile,
                   "Render --frames N frames (default 1) in a hidden window, write the last one to FILE as a PNG "
                   "and exit")
        ->excludes(headless);
    app.add_flag("--showcase", options.showcase,
                 "Show the engine's test scene (shapes, light, shadows, particles, interface, sound) "
                 "instead of the game");
    app.set_version_flag("--version", kVersionText, "Print the version and exit");
}

// Errors can span lines; the player gets one.
std::string OneLine(std::string text) {
    // Each line break becomes one space, then the spaces at the end go: "a\nb\n" becomes "a b".
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// CLI11's own errors also repeat what was typed ("The following argument was not expected: …"):
// shown safely and cut to one short line.
std::string ParseErrorLine(const CLI::ParseError& error) {
    return KorvEngine::QuotedText(OneLine(error.what()), KorvEngine::kQuotedMessageLength);
}

// Reads the script the options name and checks that each "when" line waits for a status or an
// event the game has; false after writing its one-line error to err.
bool LoadScript(LaunchOptions& options, std::ostream& err) {
    // Without a script file options.script stays empty, which GameRunner takes as no script to
    // play.
    if (options.scriptFile.empty()) return true;
    KorvEngine::InputScript script;
    std::string error;
    // The trigger names are checked only after a successful load, and whichever step fails leaves
    // its message in error.
    if (!KorvEngine::InputScript::Load(options.scriptFile, script, error) ||
        !script.CheckTriggerNames(KorvProject::GameScene::ScriptTriggerNames(), options.scriptFile.string(), error)) {
        err << "korv: " << OneLine(error) << "\n";
        return false;
    }
    // Stored only after both checks, so a script found in the options has passed them.
    options.script = std::move(script);
    return true;
}

}  // namespace

// A set exitStatus means the caller should exit with it instead of running the options, which may
// be only partly filled. The arguments must not include the program's name, since CLI11 would
// refuse it as an unexpected argument.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err) {
    ParsedCommandLine parsed;
    // This default is parsed below even when --log-level is not given, so it must be a name
    // ParseLevel knows.
    std::string logLevel = "info";
    std::string windowSize;
    CLI::App app("Korv: run down the pitch with the ball, dodge the defenders, curl it past the keeper.",
                 "korv");
    DescribeOptions(app, parsed.options, logLevel, windowSize);

    // This overload of CLI11's parse takes its arguments from the back of the vector: "--frames
    // 60" has to arrive as "60", "--frames".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must come before the general one, or they would end as usage errors.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        parsed.exitStatus = 0;
        return parsed;
    } catch (const CLI::CallForVersion&) {
        out << kVersionText << "\n";
        parsed.exitStatus = 0;
        return parsed;
    } catch (const CLI::ParseError& error) {
        err << "korv: " << ParseErrorLine(error) << " (see korv --help)\n";
        parsed.exitStatus = kUsageErrorStatus;
        return parsed;
    }
    KorvEngine::Log::ParseLevel(logLevel, parsed.options.logLevel);
    // The result can be ignored because kWindowSize has already accepted the text. Without
    // --window the default size in WindowOptions stays.
    if (!windowSize.empty()) ReadWindowSize(windowSize, parsed.options.window.width, parsed.options.window.height);
    parsed.options.window.hidden = !parsed.options.screenshotFile.empty();
    if (!LoadScript(parsed.options, err)) parsed.exitStatus = kUsageErrorStatus;
    return parsed;
}

}  // namespace KorvApp
