// Pictures of the screens — the menu and the shop (whole, over a dimmed banner place), the
// count-down, the running HUD with two boosts armed, the time-out banner and the quit question —
// taken on SDL's offscreen driver by the same scripts `scripts/screens` plays (tests/app/screens),
// at the window's default 405 × 720 and at 1080 × 1920. Each picture is checked at its pixels for
// what must be on it (a button's colour at its rect, text where its label is) and against the
// trace for the status it shows.
#include "support/RunKorv.h"
#include "support/ShortMatch.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include "art/UiPalette.h"
#include "platform/core/Color.h"
#include "platform/device/HouseAdvertSource.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using KorvArt::UiPalette;
using KorvTest::Records;

namespace {

// A rectangle of a picture in pixels, from the top left corner.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
    return out << "(" << box.x0 << ", " << box.y0 << ")–(" << box.x1 << ", " << box.y1 << ")";
}

// Where the interface stands in a window of this size: the 810 × 1440 canvas fills a 9:16
// window, and the screens stand on the part above the banner (the house banner's height with
// the margin the game keeps above it).
struct Layout {
    int width = 0;
    int height = 0;

    float PixelsPerUnit() const { return static_cast<float>(width) / 810.0f; }
    float BannerLiftPixels() const { return KorvEngine::HouseAdvertSettings{}.bannerHeight * 1.4f; }

    // A box given in canvas units by its centre and size, the centre measured from the middle
    // of the part above the banner (where the HUD's count-down and banner stand).
    PixelBox AboveBanner(float x, float y, float w, float h) const {
        return Box(x, (static_cast<float>(height) - BannerLiftPixels()) * 0.5f - y * PixelsPerUnit(), w, h);
    }
    // … the centre measured from the middle of the whole window (the notice dialog).
    PixelBox Middle(float x, float y, float w, float h) const {
        return Box(x, static_cast<float>(height) * 0.5f - y * PixelsPerUnit(), w, h);
    }
    // … the centre measured down from the window's top edge (the score bar), y below 0.
    PixelBox FromTop(float x, float y, float w, float h) const { return Box(x, -y * PixelsPerUnit(), w, h); }

private:
    PixelBox Box(float x, float centreFromTop, float w, float h) const {
        const float ppu = PixelsPerUnit();
        const float centreX = static_cast<float>(width) * 0.5f + x * ppu;
        return {static_cast<int>(centreX - w * ppu * 0.5f), static_cast<int>(centreFromTop - h * ppu * 0.5f),
                static_cast<int>(centreX + w * ppu * 0.5f), static_cast<int>(centreFromTop + h * ppu * 0.5f)};
    }
};

// A screenshot read back, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The share (0…1) of the box's pixels within `tolerance` (0…255 a channel) of a colour.
    float ShareNear(const PixelBox& box, const KorvEngine::Color& colour, int tolerance = 34) const {
        const std::array<int, 3> wanted{Channel(colour.r), Channel(colour.g), Channel(colour.b)};
        return Share(box, [&](const unsigned char* p) {
            for (size_t i = 0; i < 3; ++i) {
                if (std::abs(p[i] - wanted[i]) > tolerance) return false;
            }
            return true;
        });
    }
    // The share of the box's pixels that are nearly white (the text of a label).
    float ShareWhite(const PixelBox& box) const {
        return Share(box, [](const unsigned char* p) { return p[0] > 215 && p[1] > 215 && p[2] > 215; });
    }

    // How far in from the left (or right) edge of row y the first pixel near a colour is.
    int FirstNearFrom(bool left, int y, const KorvEngine::Color& colour, int tolerance = 34) const {
        for (int step = 0; step < width; ++step) {
            const int x = left ? step : width - 1 - step;
            if (ShareNear({x, y, x + 1, y + 1}, colour, tolerance) > 0.0f) return step;
        }
        return width;
    }

private:
    static int Channel(float value) { return static_cast<int>(value * 255.0f + 0.5f); }

    float Share(const PixelBox& box, const std::function<bool(const unsigned char*)>& counts) const {
        int hits = 0;
        int all = 0;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, height); ++y) {
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, width); ++x) {
                ++all;
                if (counts(&rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3])) {
                    ++hits;
                }
            }
        }
        return all == 0 ? 0.0f : static_cast<float>(hits) / static_cast<float>(all);
    }
};

// What one screen's picture must show.
struct ScreenCase {
    const char* script;                                                // in tests/app/screens
    bool shortMatch;                                                   // a match of 4 s of running
    const char* status;                                                // the status on the picture
    std::function<void(const Picture&, const Layout&, const Records&)> check;
};

// The last status record of a trace.
std::string LastStatus(const Records& records) {
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if ((*record)["kind"] == "status") return (*record)["value"];
    }
    return "";
}

// The strip under the interface, where the banner goes: dimmed with the screen over the match,
// so no bright pitch shows below a full screen.
void CheckBannerPlaceDimmed(const Picture& shot, const Layout& at) {
    const PixelBox band{0, at.height - static_cast<int>(at.BannerLiftPixels()) + 2, at.width, at.height};
    EXPECT_LT(shot.ShareNear(band, UiPalette::kGo), 0.02f) << "undimmed pitch under the screen at " << band;
}

// The menu: the gold title, the green Play button, the banner's place dimmed.
void CheckMenu(const Picture& shot, const Layout& at, const Records&) {
    const PixelBox title = at.AboveBanner(0.0f, 470.0f, 480.0f, 110.0f);
    EXPECT_GT(shot.ShareNear(title, UiPalette::kGold), 0.15f) << "the title at " << title;
    const PixelBox play = at.AboveBanner(-200.0f, -140.0f, 30.0f, 100.0f);
    EXPECT_GT(shot.ShareNear(play, UiPalette::kGo), 0.8f) << "Play at " << play;
    CheckBannerPlaceDimmed(shot, at);
}

// The shop: its gold title whole below the top edge, red Back and green Play at the bottom, the
// banner's place dimmed.
void CheckShop(const Picture& shot, const Layout& at, const Records&) {
    const PixelBox title = at.AboveBanner(0.0f, 588.0f, 400.0f, 60.0f);
    EXPECT_GT(shot.ShareNear(title, UiPalette::kGold), 0.15f) << "the title at " << title;
    const PixelBox topEdge = at.FromTop(0.0f, -8.0f, 600.0f, 16.0f);
    EXPECT_LT(shot.ShareNear(topEdge, UiPalette::kGold), 0.005f) << "the title cut by the top edge at " << topEdge;
    const PixelBox back = at.AboveBanner(-330.0f, -540.0f, 30.0f, 90.0f);
    EXPECT_GT(shot.ShareNear(back, UiPalette::kLeave), 0.8f) << "Back at " << back;
    const PixelBox play = at.AboveBanner(-30.0f, -540.0f, 30.0f, 100.0f);
    EXPECT_GT(shot.ShareNear(play, UiPalette::kGo), 0.8f) << "Play at " << play;
    CheckBannerPlaceDimmed(shot, at);
}

// The count-down: a gold "Ready" on a rounded navy plate in the middle, the score bar and the
// blue pause button above, centred together, the time bar still full.
void CheckCountDown(const Picture& shot, const Layout& at, const Records&) {
    const PixelBox ready = at.AboveBanner(0.0f, 0.0f, 260.0f, 80.0f);
    EXPECT_GT(shot.ShareNear(ready, UiPalette::kGold), 0.15f) << "the count-down's gold text at " << ready;
    for (const float side : {-1.0f, 1.0f}) {
        const PixelBox plate = at.AboveBanner(side * 180.0f, 0.0f, 30.0f, 110.0f);
        EXPECT_GT(shot.ShareNear(plate, UiPalette::kPanel, 45), 0.9f) << "the plate beside the text at " << plate;
    }
    const PixelBox pause = at.FromTop(265.0f, -86.0f, 24.0f, 60.0f);
    EXPECT_GT(shot.ShareNear(pause, UiPalette::kSetting), 0.8f) << "the pause button at " << pause;
    const PixelBox bar = at.FromTop(-62.0f, -86.0f, 560.0f, 20.0f);
    EXPECT_GT(shot.ShareNear(bar, UiPalette::kPanel, 45), 0.3f) << "the score bar at " << bar;
    // The bar and the pause button stand centred together: as far from the left edge as from the right.
    const int row = bar.y0 + 2;
    const int leftGap = shot.FirstNearFrom(true, row, UiPalette::kPanel, 45);
    const int rightGap = shot.FirstNearFrom(false, row, UiPalette::kSetting);
    EXPECT_NEAR(leftGap, rightGap, 2 + at.width / 100) << "the gaps beside the score bar and the pause button";
    const PixelBox time = at.FromTop(190.0f, -86.0f, 150.0f, 60.0f);
    EXPECT_GT(shot.ShareWhite(time), 0.04f) << "the clock's text at " << time;
    // The time bar runs under the score bar, 600 units wide: full before the run starts.
    const PixelBox timeBar = at.FromTop(-62.0f, -162.0f, 560.0f, 6.0f);
    EXPECT_GT(shot.ShareNear(timeBar, UiPalette::kGo), 0.8f) << "the full time bar at " << timeBar;
}

// The running match with a fire ball and a shield armed: their pictures (discs, as in the shop)
// in the boost bar's slots of their kinds under the time bar, the slots before them empty.
void CheckRunningHud(const Picture& shot, const Layout& at, const Records&) {
    constexpr float kIconY = -226.0f;
    const auto slotX = [](int kind) { return -352.0f + static_cast<float>(kind) * 94.0f; };
    const PixelBox fireBall = at.FromTop(slotX(2) - 30.0f, kIconY, 10.0f, 20.0f);
    EXPECT_GT(shot.ShareNear(fireBall, UiPalette::kLeave, 45), 0.7f) << "the fire ball's disc at " << fireBall;
    const PixelBox shield = at.FromTop(slotX(3) - 30.0f, kIconY, 10.0f, 20.0f);
    EXPECT_GT(shot.ShareNear(shield, UiPalette::kSetting), 0.7f) << "the shield's disc at " << shield;
    const PixelBox shieldCorner = at.FromTop(slotX(3) - 35.0f, kIconY + 35.0f, 8.0f, 8.0f);
    EXPECT_LT(shot.ShareNear(shieldCorner, UiPalette::kSetting), 0.2f) << "round, not square, at " << shieldCorner;
    const PixelBox extraScore = at.FromTop(slotX(1), kIconY, 60.0f, 60.0f);
    EXPECT_LT(shot.ShareNear(extraScore, UiPalette::kGold), 0.05f) << "no extra score armed at " << extraScore;
    const PixelBox pause = at.FromTop(265.0f, -86.0f, 24.0f, 60.0f);
    EXPECT_GT(shot.ShareNear(pause, UiPalette::kSetting), 0.8f) << "the pause button at " << pause;
    const PixelBox countDown = at.AboveBanner(-180.0f, 0.0f, 30.0f, 110.0f);
    EXPECT_LT(shot.ShareNear(countDown, UiPalette::kPanel, 45), 0.1f) << "the count-down's plate gone at " << countDown;
}

// The time-out: a gold "Time out!" on a rounded navy plate in the middle, over the pitch.
void CheckTimeOut(const Picture& shot, const Layout& at, const Records&) {
    const PixelBox text = at.AboveBanner(0.0f, 0.0f, 440.0f, 80.0f);
    EXPECT_GT(shot.ShareNear(text, UiPalette::kGold), 0.12f) << "the gold text at " << text;
    for (const float side : {-1.0f, 1.0f}) {
        const PixelBox plate = at.AboveBanner(side * 270.0f, 0.0f, 30.0f, 120.0f);
        EXPECT_GT(shot.ShareNear(plate, UiPalette::kPanel, 45), 0.9f) << "the plate beside the text at " << plate;
    }
    const PixelBox pause = at.FromTop(265.0f, -86.0f, 24.0f, 60.0f);
    EXPECT_GT(shot.ShareNear(pause, UiPalette::kSetting), 0.8f) << "the score table stays, pause button at " << pause;
}

// The quit question over the dimmed menu: gold title, white caption, red No on the left, green
// Yes on the right, as the trace's notice record says.
void CheckQuitQuestion(const Picture& shot, const Layout& at, const Records& records) {
    const auto notice = KorvTest::Find(records, 0, "notice");
    ASSERT_TRUE(notice);
    EXPECT_EQ(records[*notice]["type"], "Question");
    EXPECT_EQ(records[*notice]["title"], "Quit game");
    EXPECT_EQ(records[*notice]["caption"], "Do you want to quit game?");
    const PixelBox title = at.Middle(0.0f, 210.0f, 340.0f, 50.0f);
    EXPECT_GT(shot.ShareNear(title, UiPalette::kGold), 0.06f) << "the gold title at " << title;
    const PixelBox caption = at.Middle(0.0f, 60.0f, 560.0f, 44.0f);
    EXPECT_GT(shot.ShareWhite(caption), 0.08f) << "the caption at " << caption;
    const PixelBox no = at.Middle(-255.0f, -100.0f, 40.0f, 80.0f);
    EXPECT_GT(shot.ShareNear(no, UiPalette::kLeave), 0.8f) << "No at " << no;
    const PixelBox yes = at.Middle(55.0f, -100.0f, 40.0f, 80.0f);
    EXPECT_GT(shot.ShareNear(yes, UiPalette::kGo), 0.8f) << "Yes at " << yes;
    for (const PixelBox& caption : {at.Middle(-155.0f, -100.0f, 80.0f, 50.0f), at.Middle(155.0f, -100.0f, 80.0f, 50.0f)}) {
        EXPECT_GT(shot.ShareWhite(caption), 0.1f) << "a caption on the button at " << caption;
    }
    // The menu's Play button behind it is dimmed: none of its bright green shows beside the panel.
    const PixelBox besidePanel = at.Middle(-385.0f, 0.0f, 30.0f, 600.0f);
    EXPECT_LT(shot.ShareNear(besidePanel, UiPalette::kGo), 0.01f) << "the backdrop dims the menu at " << besidePanel;
}

const std::vector<ScreenCase>& Cases() {
    static const std::vector<ScreenCase> cases{
        {"menu", false, "Menu", CheckMenu},
        {"shop", false, "BoostShop", CheckShop},
        {"countdown", false, "Startup", CheckCountDown},
        {"hud", false, "Run", CheckRunningHud},
        {"timeout", true, "TimeOut", CheckTimeOut},
        {"notice", false, "Menu", CheckQuitQuestion},
    };
    return cases;
}

struct ShotParam {
    size_t screen;
    Layout window;
};

std::vector<ShotParam> EveryScreenAtBothSizes() {
    std::vector<ShotParam> params;
    for (size_t screen = 0; screen < Cases().size(); ++screen) {
        for (const Layout& window : {Layout{405, 720}, Layout{1080, 1920}}) params.push_back({screen, window});
    }
    return params;
}

std::string ShotName(const ::testing::TestParamInfo<ShotParam>& info) {
    return std::string(Cases()[info.param.screen].script) + "_" + std::to_string(info.param.window.width) + "x" +
           std::to_string(info.param.window.height);
}

class ScreenPicturesTest : public ::testing::TestWithParam<ShotParam> {
protected:
    // Copies the game's data with a running time of 4 s, so a match reaches its end quickly.
    std::filesystem::path ShortMatchData() {
        const std::filesystem::path data = folder / "data";
        std::filesystem::copy(KORV_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        KorvTest::SetTimePlay(data, 4);
        return data;
    }

    KorvTest::TempDir folder{"korv-screen-pictures"};
};

}  // namespace

TEST_P(ScreenPicturesTest, ThePictureShowsWhatItsScreenMustShow) {
    const ScreenCase& screen = Cases()[GetParam().screen];
    const Layout& window = GetParam().window;
    const std::filesystem::path script =
        std::filesystem::path(KORV_SOURCE_DATA_DIR).parent_path() / "tests" / "app" / "screens" / (std::string(screen.script) + ".txt");
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    const std::filesystem::path shot = folder / "shot.png";
    const std::filesystem::path trace = folder / "trace.jsonl";
    std::string arguments = "--mute --seed 7 --window " + std::to_string(window.width) + "x" +
                            std::to_string(window.height) + " --profile-dir " + (folder / "profile").string() +
                            " --script " + script.string() + " --screenshot " + shot.string() + " --trace " +
                            trace.string();
    if (screen.shortMatch) arguments += " --data-dir " + ShortMatchData().string();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const KorvTest::Finished run = KorvTest::RunKorv(arguments);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(run.status, 0) << run.output;

    const Records records = KorvTest::TraceOf(trace);
    EXPECT_EQ(LastStatus(records), screen.status) << "the picture is taken on its screen";
    const bool quit = std::any_of(records.begin(), records.end(), [](const nlohmann::json& record) {
        return record["kind"] == "input" && record["action"] == "quit";
    });
    EXPECT_TRUE(quit) << "the script reached its last line";

    Picture picture;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    ASSERT_NE(pixels, nullptr) << run.output;
    ASSERT_EQ(picture.width, window.width);
    ASSERT_EQ(picture.height, window.height);
    picture.rgb.assign(pixels.get(), pixels.get() + static_cast<size_t>(picture.width) * picture.height * 3);
    screen.check(picture, window, records);
}

INSTANTIATE_TEST_SUITE_P(EachScreenAtBothSizes, ScreenPicturesTest,
                         ::testing::ValuesIn(EveryScreenAtBothSizes()),
                         ShotName);
