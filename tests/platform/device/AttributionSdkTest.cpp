/*
 * Checks what the attribution service logs when it is set up, started and given text to report,
 * and that Start has an effect only after Init. Each test captures the log first and then reads
 * back the lines its calls produced.
 */
#include "platform/device/AttributionSdk.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// Members are initialised in the order declared, so scene must stay above sdk, which is fetched
// from it. Each test gets a new scene.
struct AttributionSdkTest : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    // Runs even when an ASSERT ends a test early, so the console comes back on.
    void TearDown() override { Log::SetConsoleEnabled(true); }

    Scene scene;
    AttributionSdk& sdk = scene.GetService<AttributionSdk>();
};

// Start-up writes one line for setting up and one for starting, naming the app, never the key.
TEST_F(AttributionSdkTest, SettingUpAndStartingLogOneLineEachWithTheAppButNotTheKey) {
    LogCapture log;
    sdk.Init("SecretKey1234567890abc", "org.example.run", nullptr);
    sdk.Start();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("org.example.run"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("with its developer key"), std::string::npos);
    // Looks for just the beginning of the key, so a line showing it shortened would fail too.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("SecretKey"), std::string::npos) << line.text;
    EXPECT_TRUE(sdk.IsStarted());
}

TEST_F(AttributionSdkTest, WithoutAKeyItSaysSoAndStartingBeforeSettingUpStartsNothing) {
    LogCapture log;
    sdk.Start();
    // A refused Start does not block later ones: the call after Init succeeds.
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "before it was set up"), 1);
    sdk.Init("", "org.example.run", nullptr);
    EXPECT_FALSE(sdk.HasDeveloperKey());
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "without a developer key"), 1);
    sdk.Start();
    EXPECT_TRUE(sdk.IsStarted());
}

// The SDK's own log line shows someone's text made safe (control characters escaped).
TEST_F(AttributionSdkTest, ItsLogTagsEachLineAndEscapesControlCharacters) {
    LogCapture log;
    sdk.Log("ConversionDataFailed", "line one\nline two");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The newline is written as \x0A, which keeps one call to one log line.
    EXPECT_EQ(log.Lines()[0].text, "Attribution [ConversionDataFailed]: line one\\x0Aline two");
}

}  // namespace
