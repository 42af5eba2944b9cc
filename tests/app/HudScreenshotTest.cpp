// Pictures of the match screens taken on SDL's offscreen driver by scripts that reach them with
// taps, each checked for what must be on it: the colour of its buttons at their rects and text
// where its labels are. The same command makes them for anyone to look at:
//   SDL_VIDEODRIVER=offscreen korv --mute --screenshot F.png --frames 600 --script S
#include "support/RunKorv.h"
#include "support/TempDir.h"

#include "art/UiPalette.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

// A decoded picture, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // RGBA

    Rgb At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    // How many pixels of the box are nearly white (the text of a label).
    int BrightIn(int x0, int y0, int x1, int y1) const {
        int bright = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(x, y);
                if (c[0] > 215 && c[1] > 215 && c[2] > 215) ++bright;
            }
        }
        return bright;
    }
};

std::optional<Picture> Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                   stbi_image_free);
    if (!data) return std::nullopt;
    Picture picture{width, height, {}};
    picture.pixels.assign(data.get(), data.get() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return picture;
}

// Whether a pixel is within `tolerance` of a colour given as 0…1 components.
::testing::AssertionResult Near(const Rgb& actual, float r, float g, float b, int tolerance = 30) {
    const Rgb wanted{static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f),
                     static_cast<int>(b * 255.0f + 0.5f)};
    for (size_t i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - wanted[i]) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << "), wanted about (" << wanted[0] << ", " << wanted[1] << ", "
                                                 << wanted[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class HudScreenshotTest : public ::testing::Test {
protected:
    // Plays the script in a 405 × 720 offscreen window for 600 frames and reads the picture.
    Picture Shoot(const std::string& script) {
        std::ofstream(folder / "script.txt") << script;
        const auto shot = folder / "shot.png";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const KorvTest::Finished run = KorvTest::RunKorv(
            "--mute --profile-dir " + (folder / "profile").string() + " --screenshot " + shot.string() +
            " --frames 600 --script " + (folder / "script.txt").string());
        unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(run.status, 0) << run.output;
        std::optional<Picture> picture = Load(shot);
        EXPECT_TRUE(picture.has_value()) << run.output;
        if (!picture) return {};
        EXPECT_EQ(picture->width, 405);
        EXPECT_EQ(picture->height, 720);
        return *picture;
    }

    KorvTest::TempDir folder{"korv-hud-shot"};
};

// Colours of the match screens (the palette of the screens' look).
using Palette = KorvArt::UiPalette;
constexpr std::array<float, 3> Rgb3(const KorvEngine::Color& colour) { return {colour.r, colour.g, colour.b}; }
constexpr std::array<float, 3> kNavy = Rgb3(Palette::kPanel);
constexpr std::array<float, 3> kGo = Rgb3(Palette::kGo);
constexpr std::array<float, 3> kChange = Rgb3(Palette::kSetting);
constexpr std::array<float, 3> kLeave = Rgb3(Palette::kLeave);
constexpr std::array<float, 3> kKnob = Rgb3(Palette::kText);

TEST_F(HudScreenshotTest, RunningHudShowsTheScoreBarTheClockTheTimeBarAndThePauseButton) {
    const Picture shot = Shoot("at 1 key Space\n");
    if (shot.width == 0) return;
    EXPECT_TRUE(Near(shot.At(343, 43), kChange[0], kChange[1], kChange[2])) << "pause button";
    EXPECT_TRUE(Near(shot.At(150, 66), kNavy[0], kNavy[1], kNavy[2], 40)) << "score bar";
    EXPECT_GT(shot.BrightIn(235, 28, 320, 58), 30) << "clock text";
    EXPECT_TRUE(Near(shot.At(50, 81), kGo[0], kGo[1], kGo[2])) << "time bar filled from the left";
    EXPECT_GT(shot.BrightIn(110, 28, 185, 58), 30) << "score text";
}

TEST_F(HudScreenshotTest, PauseScreenShowsItsTitleAndThreeButtons) {
    const Picture shot = Shoot("at 1 key Space\nwhen status Run click ButtonPause\n");
    if (shot.width == 0) return;
    EXPECT_TRUE(Near(shot.At(70, 480), kNavy[0], kNavy[1], kNavy[2])) << "panel";
    EXPECT_TRUE(Near(shot.At(105, 285), kGo[0], kGo[1], kGo[2], 15)) << "Resume";
    EXPECT_TRUE(Near(shot.At(105, 360), kChange[0], kChange[1], kChange[2])) << "Settings";
    EXPECT_TRUE(Near(shot.At(105, 435), kLeave[0], kLeave[1], kLeave[2])) << "Exit";
    EXPECT_GT(shot.BrightIn(130, 170, 275, 212), 100) << "title";
    EXPECT_GT(shot.BrightIn(150, 270, 255, 300), 30) << "Resume caption";
}

TEST_F(HudScreenshotTest, SettingsScreenShowsBothSwitchesOnAndTheBackButton) {
    const Picture shot = Shoot("at 1 key Space\nwhen status Run click ButtonPause\n+0.3 click ButtonSetting\n");
    if (shot.width == 0) return;
    EXPECT_TRUE(Near(shot.At(70, 480), kNavy[0], kNavy[1], kNavy[2])) << "panel";
    EXPECT_TRUE(Near(shot.At(105, 440), kGo[0], kGo[1], kGo[2], 15)) << "Back";
    EXPECT_TRUE(Near(shot.At(307, 280), kKnob[0], kKnob[1], kKnob[2])) << "music knob at its on end";
    EXPECT_TRUE(Near(shot.At(307, 350), kKnob[0], kKnob[1], kKnob[2])) << "sound knob at its on end";
    EXPECT_TRUE(Near(shot.At(240, 266), kChange[0], kChange[1], kChange[2])) << "music track";
    EXPECT_GT(shot.BrightIn(120, 180, 285, 222), 100) << "title";
}

}  // namespace
