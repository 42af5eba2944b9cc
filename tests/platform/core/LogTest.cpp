#include "platform/core/Log.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

using namespace KorvEngine;

namespace {

// A value that counts how often the log turns it into text.
struct CountedValue {
    int* formats;
};

}  // namespace

template <>
struct fmt::formatter<CountedValue> : fmt::formatter<std::string_view> {
    auto format(const CountedValue& value, fmt::format_context& context) const {
        ++*value.formats;
        return fmt::formatter<std::string_view>::format("counted", context);
    }
};

TEST(LogTest, CaptureRecordsLinesWithTheirLevel) {
    Log::SetConsoleEnabled(false);
    LogCapture capture;
    Log::Info("hello {}", 1);
    Log::Error("bad {}", "thing");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "hello 1");
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "bad thing"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    Log::SetConsoleEnabled(true);
}

TEST(LogTest, ParsesLevelNames) {
    LogLevel level = LogLevel::Info;
    EXPECT_TRUE(Log::ParseLevel("warning", level));
    EXPECT_EQ(level, LogLevel::Warning);
    EXPECT_FALSE(Log::ParseLevel("loud", level));
    EXPECT_EQ(level, LogLevel::Warning);
}

// A line below the log's level that no capture records is not even formatted (so the frames of
// a game logging its advert retries below the level do no string work); a line that someone
// hears is formatted once and recorded whole.
TEST(LogTest, FormatsOnlyTheLinesSomeoneHears) {
    struct Case {
        const char* name;
        LogLevel level;    // the log's level
        bool capturing;    // a capture is alive
        int formats;       // times the value is turned into text by one info line
    };
    const Case cases[] = {
        {"below the level, no capture", LogLevel::Error, false, 0},
        {"below the level, captured", LogLevel::Error, true, 1},
        {"at the level", LogLevel::Info, false, 1},
        {"at the level, captured", LogLevel::Info, true, 1},
    };
    Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::SetLevel(c.level);
        int formats = 0;
        if (c.capturing) {
            LogCapture capture;
            Log::Info("advert {} failed", CountedValue{&formats});
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_EQ(capture.Lines()[0].text, "advert counted failed");
        } else {
            Log::Info("advert {} failed", CountedValue{&formats});
        }
        EXPECT_EQ(formats, c.formats);
    }
    Log::SetLevel(LogLevel::Info);
    Log::SetConsoleEnabled(true);
}

// A formatted line is built on the stack: an ordinary line written to no console allocates
// nothing, and a line longer than the stack room still reaches a capture whole.
TEST(LogTest, FormatsShortLinesWithoutTheHeapAndLongOnesWhole) {
    Log::SetConsoleEnabled(false);
    if (KorvTest::CountsAllocations()) {
        const long long allocations =
            KorvTest::AllocationsDuring([] { Log::Info("Banner ad failed to load with error code: {}", "NoFill"); });
        EXPECT_EQ(allocations, 0);
    }
    const std::string longWord(2000, 'x');
    LogCapture capture;
    Log::Warning("long {} end", longWord);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "long " + longWord + " end");
    Log::SetConsoleEnabled(true);
}
