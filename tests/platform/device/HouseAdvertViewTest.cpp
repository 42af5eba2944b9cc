/*
 * Takes one banner from loading through showing to hidden, and compares what the view draws with
 * what the trace reports. The view is looked at after a scene tick, since requests go to the
 * advert source and not to the view.
 */
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/device/HouseAdvertView.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

const std::string kBanner = "2c3d4e5f60718a9b";

// The strip spans the canvas at the banner's edge of the screen, as tall as the banner's
// pixels in canvas units, and is drawn only while the house adverts show the banner; it leaves a
// trace record when it appears and when it goes.
TEST(HouseAdvertViewTest, TheStripIsDrawnAtTheBannersEdgeOnlyWhileTheBannerShows) {
    struct Case {
        const char* name;
        int width;
        int height;
        BannerPosition position;
        float stripY;       // canvas units
        float stripHeight;  // canvas units
        const char* edge;   // as the trace names it
    };
    // The canvas is 810 by 1440 units with its origin in the centre, so its bottom edge is at -720
    // and its top edge at 720. A screen 405 pixels wide has two units to a pixel, which makes the
    // 50-pixel banner 100 units tall. stripY is the strip's lower edge, hence 720 - 50 at the top.
    const Case cases[] = {
        {"bottom, one pixel per unit", 810, 1440, BannerPosition::BottomCenter, -720.0f, 50.0f, "bottom"},
        {"bottom, half a pixel per unit", 405, 720, BannerPosition::BottomCenter, -720.0f, 100.0f, "bottom"},
        {"top", 810, 1440, BannerPosition::TopCenter, 720.0f - 50.0f, 50.0f, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene so that it outlives the canvas that is given it.
        Device device;
        device.SetScreenSize(c.width, c.height);
        Scene scene;
        scene.GetService<Canvas>().UseDevice(device);
        auto& house = scene.GetService<HouseAdvertSource>();
        HouseAdvertSettings settings;
        settings.fillRate = 1.0f;
        settings.initializeSeconds = 0.5f;
        settings.loadSeconds = 1.0f;
        settings.bannerHeight = 50.0f;
        house.Configure(settings);
        HouseAdvertView& view = HouseAdvertView::CreateIn(scene, "HouseBanner");
        std::vector<std::string> records;
        EventHandle traced = scene.GetService<Trace>().onRecord.Subscribe([&](const TraceRecord& record) {
            if (record.kind != "advert") return;
            std::string line;
            // Joins the field values with spaces into lines such as "banner show bottom"; the
            // dereference needs each of them to be text.
            for (const TraceField& field : record.fields) line += (line.empty() ? "" : " ") + *field.value.text();
            records.push_back(line);
        });

        house.Initialize();
        house.ShowBanner(kBanner);
        // Six frames of 0.1 s cover the 0.5 s start, so the banner is made once the service is
        // ready. The eleven frames further down cover the 1 s load in the same way.
        for (int i = 0; i < 6; ++i) scene.Tick(0.1f);
        house.CreateBanner(kBanner, c.position);
        scene.Tick(0.1f);
        EXPECT_FALSE(view.IsBannerDrawn());  // loading

        for (int i = 0; i < 11; ++i) scene.Tick(0.1f);
        ASSERT_TRUE(house.IsBannerVisible());
        EXPECT_TRUE(view.IsBannerDrawn());
        const UiRect strip = view.bannerRect().WorldRect();
        EXPECT_FLOAT_EQ(strip.x, -405.0f);
        EXPECT_FLOAT_EQ(strip.width, 810.0f);
        EXPECT_FLOAT_EQ(strip.y, c.stripY);
        EXPECT_FLOAT_EQ(strip.height, c.stripHeight);

        house.HideBanner(kBanner);
        scene.Tick(0.1f);
        EXPECT_FALSE(view.IsBannerDrawn());
        // Comparing the whole list also proves that loading and the frames in between left no
        // record.
        EXPECT_EQ(records, (std::vector<std::string>{std::string("banner show ") + c.edge,
                                                     std::string("banner hide ") + c.edge}));
        // The handler refers to `records`, which is destroyed before the scene.
        scene.GetService<Trace>().onRecord.Unsubscribe(traced);
    }
}

}  // namespace
