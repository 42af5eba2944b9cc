/*
 * Feeds clip text to AnimationClipLibrary and checks the clips it keeps and the problems it
 * reports. Most cases go through Read, which takes the text and a display name and returns its
 * problems, while the last two go through Load and the data directory. A LogCapture that is alive
 * during the call collects what the library logs, so it has to be created first. The tests build
 * their own library, so the data directory and the console switch are the state that could leak
 * from one test to the next.
 */
#include "platform/animation/AnimationClipLibrary.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

using namespace KorvEngine;

namespace {

// "BeginKick@0.35 KickDone@0.55": a clip's events with their times.
std::string EventsOf(const AnimationClip& clip) {
    std::string text;
    // Walks the events in stored order without sorting, so the result also shows whether the
    // library put them in time order.
    for (const AnimationEvent& event : clip.events) {
        if (!text.empty()) text += ' ';
        // The parentheses appear only with an argument: FinishAnimation with argument Kick at 1.2
        // becomes "FinishAnimation(Kick)@1.2". fmt writes the shortest digits that read back to
        // the same number, so 0.35 does not grow a tail of rounding digits.
        text += event.message + (event.argument.empty() ? "" : "(" + event.argument + ")") + "@" +
                fmt::format("{}", event.time);
    }
    return text;
}

// One malformed clip line and a piece of the error it must give.
struct BadLine {
    const char* line;
    const char* error;
};

// A row should break one rule only, because the test demands exactly one problem per line. The
// event time 1.5 fails because it lies past the clip's length of 1.0. The last row is well formed
// by itself and fails only because the test puts a line defining Run in front of it.
const BadLine kBadLines[] = {
    {"Jump", "needs a name, a length and a wrap mode"},
    {"Jump 1.0", "needs a name, a length and a wrap mode"},
    {"Jump 1.0 Once extra", "needs a name, a length and a wrap mode"},
    {"Jump long Once", "the length 'long'"},
    {"Jump 0 Once", "the length '0'"},
    {"Jump -1 Once", "the length '-1'"},
    {"Jump 1,5 Once", "the length '1,5'"},
    {"Jump 1.0 Forever", "the wrap mode 'Forever'"},
    {"\"Jump high 1.0 Once", "not closed"},
    {"Jump 1.0 Once | 1.5 Land", "the event time '1.5'"},
    {"Jump 1.0 Once | soon Land", "the event time 'soon'"},
    {"Jump 1.0 Once | 0.5", "is not 'time message [argument]'"},
    {"Jump 1.0 Once | 0.5 Land Soft Twice", "is not 'time message [argument]'"},
    {"Jump 1.0 Once |", "is not 'time message [argument]'"},
    {"Run 1.0 Once", "the clip 'Run' is already defined"},
};

// Keeps the expected error lines off the test output while it lives.
struct QuietConsole {
    // The destructor switches the console on whatever its state was before, so an inner instance
    // would end the quiet of an outer one.
    QuietConsole() { Log::SetConsoleEnabled(false); }
    ~QuietConsole() { Log::SetConsoleEnabled(true); }
};

}  // namespace

TEST(AnimationClipLibraryTest, ReadsClipsLengthsWrapModesAndEventsInTimeOrder) {
    LogCapture logs;
    AnimationClipLibrary library;
    // Mixes the forms a line may take: blank, comment only, trailing comment, quoted name with a
    // space, and a carriage return before the newline, which must not end up in the wrap mode.
    // Kick lists its last event first to exercise the sorting.
    const auto problems = library.Read(
        "# a comment line\n"
        "\n"
        "Run   0.7  Loop   # trailing comment\n"
        "\"goal net_01\"  1.25  ClampForever\r\n"
        "Kick  1.2  Once | 1.2 FinishAnimation Kick | 0.35 BeginKick | 0.55 KickDone\n"
        "Turn  0.5  Default\n",
        "Clips.txt");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    ASSERT_EQ(library.count(), 4);

    const auto run = library.Find("Run");
    ASSERT_TRUE(run);
    EXPECT_FLOAT_EQ(run->length, 0.7f);
    EXPECT_EQ(run->wrapMode, WrapMode::Loop);
    EXPECT_TRUE(run->events.empty());
    EXPECT_EQ(run->sourceLine, 3);

    const auto net = library.Find("goal net_01");
    ASSERT_TRUE(net);
    EXPECT_EQ(net->wrapMode, WrapMode::ClampForever);
    EXPECT_FLOAT_EQ(net->length, 1.25f);

    const auto kick = library.Find("Kick");
    ASSERT_TRUE(kick);
    EXPECT_EQ(EventsOf(*kick), "BeginKick@0.35 KickDone@0.55 FinishAnimation(Kick)@1.2");
    // Default in the file is resolved while reading: the stored clip says Once.
    EXPECT_EQ(library.Find("Turn")->wrapMode, WrapMode::Once);
    EXPECT_FALSE(library.Find("Walk"));
}

TEST(AnimationClipLibraryTest, AMalformedLineIsSkippedWithOneErrorNamingFileAndLine) {
    const QuietConsole quiet;
    for (const BadLine& bad : kBadLines) {
        SCOPED_TRACE(bad.line);
        LogCapture logs;
        AnimationClipLibrary library;
        const auto problems = library.Read(std::string("Run 0.7 Loop\n") + bad.line + "\nWalk 1.0 Loop | 0.5 Step\n", "Clips.txt");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, 2);
        EXPECT_NE(problems[0].text.find(bad.error), std::string::npos) << problems[0].text;
        ASSERT_EQ(logs.Count(LogLevel::Error), 1);
        // The prefix has the form file:line, built from the display name handed to Read and the
        // line number of the problem.
        EXPECT_EQ(logs.CountContaining(LogLevel::Error, "Clips.txt:2: "), 1);
        // The lines around it load.
        EXPECT_EQ(library.count(), 2);
        ASSERT_TRUE(library.Find("Walk"));
        EXPECT_EQ(library.Find("Walk")->events.size(), 1u);
    }
}

TEST(AnimationClipLibraryTest, AnErrorQuotesAHugeOrRawFieldShortAndEscaped) {
    const QuietConsole quiet;
    LogCapture logs;
    AnimationClipLibrary library;
    // Five mebibytes in one field, so an error that quoted the field whole would show at once in
    // the size checks below.
    const std::string huge(5 * 1024 * 1024, 'F');
    // A hex escape in C++ runs on while hex digits follow. Here ']' and 'w' end the two escapes,
    // so the field holds the raw bytes 1B and 07.
    const auto problems = library.Read("Jump 1.0 " + huge + "\nFall 1.0 Once\nRise 1.0 Side\x1B]0;\x07ways\n", "Clips.txt");
    ASSERT_EQ(problems.size(), 2u);
    // The quote keeps the first kQuotedTextLength characters, and the three bytes after them are
    // the UTF-8 form of a single ellipsis.
    EXPECT_EQ(problems[0].text, "the wrap mode '" + std::string(kQuotedTextLength, 'F') +
                                    "\xE2\x80\xA6' is none of Once, Loop, ClampForever");
    // The doubled backslashes expect visible text: the control byte 1B must come out as the four
    // characters \x1B.
    EXPECT_EQ(problems[1].text, "the wrap mode 'Side\\x1B]0;\\x07ways' is none of Once, Loop, ClampForever");
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_LT(logs.Lines()[0].text.size(), 200u);
    // Only Fall is left, as the lines before and after it are both refused.
    EXPECT_EQ(library.count(), 1);
}

TEST(AnimationClipLibraryTest, ClipsAreFoundByNameAndAnAddedClipReplacesItsNamesake) {
    AnimationClipLibrary library;
    library.Read("Run 0.7 Loop\nWalk 1.0 Loop\n\"Kick Long\" 2 Once\n", "Clips.txt");
    library.Add(AnimationClip{"Walk", 3.0f, WrapMode::Once, {}, 0});
    library.Add(AnimationClip{"Spin", 2.0f, WrapMode::Loop, {}, 0});
    // Three clips read plus two added make four, because Walk takes over an existing entry instead
    // of becoming a fifth.
    ASSERT_EQ(library.count(), 4);
    // The replacement keeps its namesake's place in the order, and a new name goes to the end.
    EXPECT_EQ(library.clips()[1]->name, "Walk");
    EXPECT_EQ(library.clips()[1]->length, 3.0f);
    EXPECT_EQ(library.clips()[3]->name, "Spin");
    // Compares the handles themselves, so the lookup by name must have been moved to the new clip
    // along with the list.
    EXPECT_EQ(library.Find("Walk"), library.clips()[1]);
    ASSERT_TRUE(library.Find("Kick Long"));
    EXPECT_EQ(library.Find("Kick Long")->length, 2.0f);
    // Names match whole: "Kick" must not find "Kick Long".
    EXPECT_FALSE(library.Find("Kick"));
    EXPECT_FALSE(library.Find(""));
}

TEST(AnimationClipLibraryTest, AMissingFileIsAWarningAndNoClips) {
    LogCapture logs;
    AnimationClipLibrary library;
    EXPECT_FALSE(library.Load("Animation/NoSuchClips"));
    EXPECT_EQ(library.count(), 0);
    EXPECT_GE(logs.Count(LogLevel::Warning), 1);
}

// The shipped file: every line loads, and each kick clip winds up before it strikes and ends
// with the event that tells the footballer the kick is over.
TEST(AnimationClipLibraryTest, TheShippedClipFileLoadsCleanlyWithEveryKickInOrder) {
    // The data directory is shared by the whole process. It is put back right after Load, ahead of
    // the ASSERT lines, because a failed ASSERT returns from the test and would leave the changed
    // directory to later tests.
    const std::filesystem::path previous = Resources::DataDir();
    Resources::SetDataDir(KORV_SOURCE_DATA_DIR);
    LogCapture logs;
    AnimationClipLibrary library;
    EXPECT_TRUE(library.Load());
    Resources::SetDataDir(previous);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
    EXPECT_GE(library.count(), 60);

    for (const char* kick : {"Player01_Sut_01", "Player01_Sut_02", "Player01_Sut_03", "Player01_Sut_04", "Player01_Sut_05"}) {
        SCOPED_TRACE(kick);
        const auto clip = library.Find(kick);
        ASSERT_TRUE(clip);
        // The size is asserted before indexing, since events[2] would be out of bounds on a
        // shorter list.
        ASSERT_EQ(clip->events.size(), 3u) << EventsOf(*clip);
        EXPECT_EQ(clip->events[0].message, "BeginKick");
        EXPECT_EQ(clip->events[1].message, "KickDone");
        EXPECT_LT(clip->events[0].time, clip->events[1].time);
        EXPECT_GT(clip->events[0].time, 0.0f);
        EXPECT_EQ(clip->events[2].message, "FinishAnimation");
        EXPECT_EQ(clip->events[2].argument, "Kick");
        // The end event sits exactly on the clip's length, so the kick is reported over when the
        // clip ends and not before.
        EXPECT_FLOAT_EQ(clip->events[2].time, clip->length);
        // The ball's clip carries the same name behind "Player01@" and must last as long as the
        // player's.
        ASSERT_TRUE(library.Find(std::string("Player01@") + kick)) << "the ball's kick clip";
        EXPECT_FLOAT_EQ(library.Find(std::string("Player01@") + kick)->length, clip->length);
    }
}
