/*
 * Checks the PNG writer by reading its output back with stb_image and by giving it input it has to
 * refuse. Each test works in its own temporary folder, made before it and removed with its
 * contents afterwards.
 */
#include "platform/render/PngWriter.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

using namespace KorvEngine;

namespace {

struct PngWriterTest : ::testing::Test {
    // The test's name in the path keeps tests that run at the same time out of each other's
    // folder. It can be read here because the fixture is constructed while its test is current.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("korv_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

}  // namespace

TEST_F(PngWriterTest, WritesPixelsThatReadBackTheSameTopRowFirst) {
    const int width = 3, height = 2;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        // Each pixel is different, so swapped rows, columns or channels would show. The largest
        // value, 5 * 40 = 200, still fits a byte.
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i), 7, static_cast<uint8_t>(100 + i)});
    }
    const auto file = folder / "shot.png";
    ASSERT_TRUE(WritePng(file, rgba, width, height));
    int readWidth = 0, readHeight = 0, channels = 0;
    stbi_uc* read = stbi_load(file.c_str(), &readWidth, &readHeight, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    EXPECT_EQ(std::vector<uint8_t>(read, read + rgba.size()), rgba);
    stbi_image_free(read);
}

TEST_F(PngWriterTest, RefusesPixelsOfTheWrongSizeAndAFileThatCannotBeMade) {
    const std::vector<uint8_t> four(4 * 4, 255);
    LogCapture capture;
    // 16 bytes are enough for 2 by 2 pixels, but 3 by 2 needs 24. The last call has the right size
    // and fails only because its folder does not exist.
    EXPECT_FALSE(WritePng(folder / "short.png", four, 3, 2));
    EXPECT_FALSE(WritePng(folder / "empty.png", {}, 0, 0));
    EXPECT_FALSE(WritePng(folder / "missing" / "shot.png", four, 2, 2));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
    EXPECT_FALSE(std::filesystem::exists(folder / "short.png"));
}
