#include "support/RunKorv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

using KorvTest::Finished;
using KorvTest::RunKorv;

namespace {

// A screenshot read back: RGB pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // How many pixels of the box (x0…x1, y0…y1 from the top left) are within tolerance of the
    // colour (0…255 per channel).
    int CountNear(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 36) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
                if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                    std::abs(p[2] - b) <= tolerance) {
                    ++count;
                }
            }
        }
        return count;
    }
};

// Pictures of the screens, taken on SDL's offscreen driver at 405 × 720 with a script that
// reaches each screen by tapping buttons by name (the same command shows any screen).
class ScreenshotRunTest : public ::testing::Test {
protected:
    Picture Shoot(const std::string& name, const std::string& script, int frames) {
        std::ofstream(folder / (name + ".txt")) << script;
        const auto shot = folder / (name + ".png");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const Finished run = RunKorv("--mute --profile-dir " + (folder / "profile").string() + " --screenshot " +
                                     shot.string() + " --frames " + std::to_string(frames) + " --script " +
                                     (folder / (name + ".txt")).string());
        EXPECT_EQ(run.status, 0) << run.output;
        Picture picture;
        int channels = 0;
        picture.pixels.reset(stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3));
        EXPECT_NE(picture.pixels, nullptr) << run.output;
        return picture;
    }

    KorvTest::TempDir folder{"korv-screenshot-run"};
};

// Button faces are their palette colour a little shaded; captions are white.
constexpr int kGo[3] = {47, 172, 77};
constexpr int kLeave[3] = {204, 56, 60};
constexpr int kGet[3] = {228, 128, 28};
constexpr int kSetting[3] = {51, 121, 221};
constexpr int kGold[3] = {255, 204, 46};

}  // namespace

// The menu: the gold title on top, the best-score panel, a big green Play button with its white
// caption in the middle, three blue buttons below it.
TEST_F(ScreenshotRunTest, TheMenuShowsTitlePlayAndTheThreeSmallButtons) {
    const Picture menu = Shoot("menu", "at 5 quit\n", 30);
    ASSERT_EQ(menu.width, 405);
    ASSERT_EQ(menu.height, 720);
    EXPECT_GT(menu.CountNear(60, 40, 345, 140, kGold[0], kGold[1], kGold[2]), 1500) << "title";
    EXPECT_GT(menu.CountNear(90, 350, 315, 440, kGo[0], kGo[1], kGo[2]), 12000) << "Play button";
    EXPECT_GT(menu.CountNear(120, 370, 285, 420, 255, 255, 255, 20), 300) << "Play caption";
    EXPECT_GT(menu.CountNear(50, 470, 355, 560, kSetting[0], kSetting[1], kSetting[2]), 9000) << "small buttons";
    EXPECT_LT(menu.CountNear(285, 110, 380, 520, kGet[0], kGet[1], kGet[2]), 50) << "no shop buttons on the menu";
}

// The shop: Back red and Play green at the bottom, an orange Buy on every row, a green Use on
// the rows of the boosts owned on a first launch (not Hard Mode).
TEST_F(ScreenshotRunTest, TheShopShowsItsRowsAndButtons) {
    const Picture shop = Shoot("shop", "at 0.5 click ButtonPlay\n", 60);
    ASSERT_EQ(shop.width, 405);
    EXPECT_GT(shop.CountNear(25, 565, 160, 625, kLeave[0], kLeave[1], kLeave[2]), 5000) << "Back";
    EXPECT_GT(shop.CountNear(175, 560, 380, 630, kGo[0], kGo[1], kGo[2]), 9000) << "Play";
    EXPECT_GT(shop.CountNear(285, 110, 380, 520, kGet[0], kGet[1], kGet[2]), 4 * 1800) << "four Buy buttons";
    EXPECT_LT(shop.CountNear(285, 110, 380, 200, kGo[0], kGo[1], kGo[2]), 50) << "Hard Mode has no Use";
    EXPECT_GT(shop.CountNear(285, 210, 380, 520, kGo[0], kGo[1], kGo[2]), 3 * 1800) << "three Use buttons";
}
