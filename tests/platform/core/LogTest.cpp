/*
 * Checks that a LogCapture keeps formatted lines and their levels even with the console off, and
 * that only known level names parse.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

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
    // The failed parse must leave the output alone, so it still holds what the first call stored.
    EXPECT_EQ(level, LogLevel::Warning);
}
