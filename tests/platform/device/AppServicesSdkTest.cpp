#include "platform/device/AppServicesSdk.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// The stand-in answers each check once, on the frame after it was asked, in the order asked;
// a check asked from inside an answer waits for the frame after.
TEST(AppServicesSdkTest, ChecksAreAnsweredOnTheNextFrameInOrder) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    AppServicesSdk& sdk = scene.GetService<AppServicesSdk>();
    sdk.SetDependencyStatus("UnavailableDisabled");
    std::vector<std::string> answers;
    scene.Tick(0.1f);
    sdk.CheckAndFixDependenciesAsync([&](const std::string& status) {
        answers.push_back("first " + status);
        sdk.CheckAndFixDependenciesAsync([&](const std::string& again) { answers.push_back("again " + again); });
    });
    sdk.CheckAndFixDependenciesAsync([&](const std::string& status) { answers.push_back("second " + status); });
    scene.Tick(0.1f);
    EXPECT_EQ(answers, (std::vector<std::string>{"first UnavailableDisabled", "second UnavailableDisabled"}));
    sdk.SetDependencyStatus("Available");
    EXPECT_FALSE(sdk.DefaultApp().has_value());
    scene.Tick(0.1f);
    EXPECT_EQ(answers.back(), "again Available");
    EXPECT_TRUE(sdk.DefaultApp().has_value());
    scene.Tick(0.1f);
    EXPECT_EQ(answers.size(), 3u);
    Log::SetConsoleEnabled(true);
}

}  // namespace
