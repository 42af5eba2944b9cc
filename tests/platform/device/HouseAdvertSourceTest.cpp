#include "platform/core/Log.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/scene/Scene.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

const std::string kBanner = "2c3d4e5f60718a9b";

// Banners that start in 0.5 s and load in 1 s.
struct HouseBanner : ::testing::Test {
    void SetUp() override {
        HouseAdvertSettings settings;
        settings.fillRate = 1.0f;
        settings.initializeSeconds = 0.5f;
        settings.loadSeconds = 1.0f;
        settings.bannerHeight = 64.0f;
        house.Configure(settings);
    }
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) scene.Tick(0.1f);
    }

    Scene scene;
    HouseAdvertSource& house = scene.GetService<HouseAdvertSource>();
};

// A real advert service answers its adaptive banner height from the screen alone, so the
// interface can make room before any banner has loaded.
TEST_F(HouseBanner, TheBannerHeightIsKnownBeforeAnyBannerLoaded) {
    EXPECT_FLOAT_EQ(house.AdaptiveBannerHeight(810.0f), 64.0f);
    house.Initialize();
    house.CreateBanner(kBanner, BannerPosition::BottomCenter);
    EXPECT_FLOAT_EQ(house.AdaptiveBannerHeight(405.0f), 64.0f);
}

// Show and hide requests made before the banner exists or has loaded take effect once it has
// loaded; the last request counts.
TEST_F(HouseBanner, RequestsBeforeTheBannerLoadedStand) {
    struct Case {
        const char* name;
        std::vector<bool> requests;  // show (true) or hide (false), before the banner is made
        bool visible;
    };
    const Case cases[] = {
        {"nothing asked", {}, false},
        {"shown", {true}, true},
        {"shown, then hidden", {true, false}, false},
        {"hidden, then shown", {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto& source = scene.GetService<HouseAdvertSource>();
        source.Configure(house.settings());
        for (bool show : c.requests) show ? source.ShowBanner(kBanner) : source.HideBanner(kBanner);
        source.Initialize();
        for (int i = 0; i < 6; ++i) scene.Tick(0.1f);
        source.CreateBanner(kBanner, BannerPosition::TopCenter);
        source.SetBannerBackgroundColor(kBanner, Color::Black());
        EXPECT_FALSE(source.IsBannerVisible());  // loading
        for (int i = 0; i < 11; ++i) scene.Tick(0.1f);
        EXPECT_EQ(source.IsBannerVisible(), c.visible);
        EXPECT_EQ(source.BannerPlace(), c.visible ? BannerPosition::TopCenter : BannerPosition::BottomCenter);
    }
}

// A banner made before the service is ready fails with NotInitialized and never shows.
TEST_F(HouseBanner, ABannerMadeBeforeTheServiceIsReadyFailsToLoad) {
    std::vector<AdvertErrorCode> failures;
    EventHandle failed = house.bannerEvents.loadFailed.Subscribe(
        [&](const std::string& unit, AdvertErrorCode code) {
            EXPECT_EQ(unit, kBanner);
            failures.push_back(code);
        });
    house.ShowBanner(kBanner);
    house.CreateBanner(kBanner, BannerPosition::BottomCenter);
    house.Initialize();
    RunFor(3.0);
    EXPECT_EQ(failures, std::vector<AdvertErrorCode>{AdvertErrorCode::NotInitialized});
    EXPECT_FALSE(house.IsBannerVisible());
    house.bannerEvents.loadFailed.Unsubscribe(failed);
}

}  // namespace

namespace {

// Once its ad units have been seen, the service loads, fails and is asked again without
// allocating, however many loads fall due in the same frame (the menu's and the shop's frames
// then allocate nothing while the adverts find no fill).
TEST(HouseAdvertRetries, LoadsFailingTogetherAllocateNothing) {
    if (!KorvTest::CountsAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    for (const int loadsAtOnce : {1, 2, 4, 8}) {
        SCOPED_TRACE(loadsAtOnce);
        Scene scene;
        auto& source = scene.GetService<HouseAdvertSource>();
        HouseAdvertSettings settings;
        settings.fillRate = 0.0f;
        settings.initializeSeconds = 0.1f;
        settings.loadSeconds = 1.0f;
        source.Configure(settings);
        std::vector<std::string> units;
        for (int unit = 0; unit < loadsAtOnce; ++unit) units.push_back("unit" + std::to_string(unit));
        int failures = 0;
        EventHandle failed =
            source.rewardedEvents.loadFailed.Subscribe([&failures](const std::string&, AdvertErrorCode) { ++failures; });
        source.Initialize();
        for (int frame = 0; frame < 2; ++frame) scene.Tick(0.1f);
        // Each unit seen once, alone.
        for (const std::string& unit : units) {
            source.Load(AdvertKind::Rewarded, unit);
            for (int frame = 0; frame < 11; ++frame) scene.Tick(0.1f);
        }
        ASSERT_EQ(failures, loadsAtOnce);

        const long long allocations = KorvTest::AllocationsDuring([&] {
            for (int round = 0; round < 3; ++round) {
                for (const std::string& unit : units) source.Load(AdvertKind::Rewarded, unit);
                for (int frame = 0; frame < 11; ++frame) scene.Tick(0.1f);
            }
        });
        EXPECT_EQ(failures, loadsAtOnce * 4);
        EXPECT_EQ(allocations, 0);
        source.rewardedEvents.loadFailed.Unsubscribe(failed);
    }
}

}  // namespace
