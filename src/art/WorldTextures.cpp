/*
 * Paints the textures of the world around the pitch, with colours from a WorldLook except for the
 * net, which is plain white. Grass, boards and net are set pixel by pixel, while water and lamps
 * are painted from shares of the picture through Fill. Grass and boards are shared pictures: parts
 * of them hold plain line, lane or rail colour, so geometry has to take its texture coordinates
 * from the matching span constants. Row 0 is the bottom of a picture throughout.
 */
#include "art/WorldTextures.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {
namespace {

constexpr int kGrassWidth = 128;
constexpr int kGrassHeight = 64;
constexpr int kBoardsWidth = 2048;
constexpr int kBoardsHeight = 128;
constexpr int kNetSize = 32;
constexpr int kNetString = 2;
constexpr int kWaterSize = 64;
constexpr int kLampsSize = 64;
constexpr int kLampColumns = 4;
constexpr int kLampRows = 3;
// The letters fill at most this share of a board's height and of its width.
constexpr float kLetterHeightShare = 0.62f;
constexpr float kLetterWidthShare = 0.8f;
// The slanted bands at each end of a board, as a share of its width.
constexpr float kBandShare = 0.06f;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is left alone, so darkening a colour doesn't make it see-through.
Color Scaled(const Color& colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// A steady pseudo-random 0…1 for a pixel (the grass's grain).
float Grain(int x, int y) {
    // Unsigned arithmetic wraps on overflow by rule, so a pixel gets the same grain on each run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Paints one board: its colour, a slanted band in the letters' colour at each end, and its word
// centred in block letters.
void PaintBoard(Texture& picture, const BoardAdvert& advert, const BlockLetters& letters, int left, int width,
                int height) {
    // A board 1024 pixels wide gets bands of 61, repeating every 244 and allowed only within 183
    // of either end, which leaves the middle free for the word. The slant shifts them one pixel
    // left for every three rows up.
    const int band = std::max(2, static_cast<int>(static_cast<float>(width) * kBandShare));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int slant = y / 3;
            const bool inBand = (x + slant) % (band * 4) < band && (x < band * 3 || x >= width - band * 3);
            picture.SetPixel(left + x, y, inBand ? advert.letters : advert.background);
        }
    }
    const int letterCount = static_cast<int>(advert.word.size());
    // Besides having nothing to draw, an empty word would make the width calculation below divide
    // by zero.
    if (letterCount == 0) return;
    const int byHeight = static_cast<int>(static_cast<float>(height) * kLetterHeightShare) / BlockLetters::kRows;
    const int byWidth = static_cast<int>(static_cast<float>(width) * kLetterWidthShare) /
                        (letterCount * (BlockLetters::kColumns + 1));
    // One letter cell is a square of whole pixels, the smaller of what height and width allow;
    // both divisions round down, and the minimum of 1 keeps tiny boards from getting cells of no
    // size.
    const int cell = std::max(1, std::min(byHeight, byWidth));
    // Each letter takes its columns plus one empty column, and the gap after the last letter is
    // taken off so the word sits centred.
    const int wordWidth = cell * (letterCount * (BlockLetters::kColumns + 1) - 1);
    const int startX = left + (width - wordWidth) / 2;
    const int topY = (height + cell * BlockLetters::kRows) / 2;
    for (int i = 0; i < letterCount; ++i) {
        const char letter = advert.word[static_cast<size_t>(i)];
        for (int row = 0; row < BlockLetters::kRows; ++row) {
            for (int column = 0; column < BlockLetters::kColumns; ++column) {
                if (!letters.Painted(letter, column, row)) continue;
                const int x0 = startX + (i * (BlockLetters::kColumns + 1) + column) * cell;
                // Letter rows count down from the top while picture rows count up, so row 0 ends
                // at topY and later rows go below it.
                const int y0 = topY - (row + 1) * cell;
                for (int y = y0; y < y0 + cell; ++y) {
                    for (int x = x0; x < x0 + cell; ++x) picture.SetPixel(x, y, advert.letters);
                }
            }
        }
    }
}

}  // namespace

std::shared_ptr<Texture> WorldTextures::Grass(const WorldLook& look) {
    auto picture = std::make_shared<Texture>(kGrassWidth, kGrassHeight);
    for (int y = 0; y < kGrassHeight; ++y) {
        for (int x = 0; x < kGrassWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kGrassWidth;
            const float v = (static_cast<float>(y) + 0.5f) / kGrassHeight;
            // The line strip runs from kLineSpanU to the right edge and the lane strip between its
            // own two bounds. Both stay free of grain and stripes.
            if (u >= kLineSpanU || (u >= kLaneSpanU && u < kLaneEndU)) {
                picture->SetPixel(x, y, u >= kLineSpanU ? look.lineColor : look.laneColor);
                continue;
            }
            // One picture holds a light and a dark stripe, so its height covers two stripes of the
            // pitch.
            const Color stripe = v < 0.5f ? look.grassLight : look.grassDark;
            // The grain varies the brightness between 0.94 and 1.06.
            picture->SetPixel(x, y, Scaled(stripe, 0.94f + 0.12f * Grain(x, y)));
        }
    }
    return picture;
}

std::shared_ptr<Texture> WorldTextures::Boards(const WorldLook& look, const BlockLetters& letters) {
    auto picture = std::make_shared<Texture>(kBoardsWidth, kBoardsHeight);
    const int boardHeight = static_cast<int>(kBoardSpanV * kBoardsHeight);
    // With no adverts the fence is one blank board; its bands have the same colour as its ground
    // and don't show.
    const std::vector<BoardAdvert> plain{{"", look.railColor, look.railColor}};
    const std::vector<BoardAdvert>& adverts = look.adverts.empty() ? plain : look.adverts;
    const int count = static_cast<int>(adverts.size());
    for (int i = 0; i < count; ++i) {
        // Taking both edges from the same formula leaves no gap or overlap when the width doesn't
        // divide evenly: three adverts start at 0, 682 and 1365, and the last ends at 2048.
        const int left = kBoardsWidth * i / count;
        const int right = kBoardsWidth * (i + 1) / count;
        PaintBoard(*picture, adverts[static_cast<size_t>(i)], letters, left, right - left, boardHeight);
    }
    for (int y = boardHeight; y < kBoardsHeight; ++y) {
        for (int x = 0; x < kBoardsWidth; ++x) picture->SetPixel(x, y, look.railColor);
    }
    return picture;
}

std::shared_ptr<Texture> WorldTextures::Net() {
    auto picture = std::make_shared<Texture>(kNetSize, kNetSize);
    for (int y = 0; y < kNetSize; ++y) {
        for (int x = 0; x < kNetSize; ++x) {
            // Strings run along two edges only, because the next tile's strings close the other
            // two sides. The clear pixels are white as well, so smoothing at a string's edge
            // brings in no dark fringe.
            const bool string = x < kNetString || y < kNetString;
            picture->SetPixel(x, y, string ? Color::White() : Color{1.0f, 1.0f, 1.0f, 0.0f});
        }
    }
    return picture;
}

float WorldTextures::RippleLight(float u, float v) {
    const float tau = glm::two_pi<float>();
    // u and v are multiplied by whole numbers in all three waves, so the pattern meets itself at
    // the edges and can repeat without a seam. Keep them whole when changing the ripples.
    const float a = std::sin(tau * (2.0f * u + 0.35f * std::sin(tau * v)));
    const float b = std::sin(tau * (3.0f * v + 0.3f * std::sin(tau * 2.0f * u)));
    const float c = std::sin(tau * (u + v) * 2.0f);
    const float wave = (a + b + 0.6f * c) / 2.6f;  // -1…1
    // Cubing keeps most of the water dark with narrow bright crests: a wave of 0 gives 0.125, a
    // wave of 1 gives 1.
    return std::pow(std::clamp(wave * 0.5f + 0.5f, 0.0f, 1.0f), 3.0f);
}

std::shared_ptr<Texture> WorldTextures::Water(const WorldLook& look) {
    auto picture = std::make_shared<Texture>(kWaterSize, kWaterSize);
    picture->Fill([&look](float u, float v) {
        Color colour = Mix(look.waterDeep, look.waterLight, RippleLight(u, v));
        // Set after mixing, so the opacity comes from waterOpacity and not from the alpha of the
        // two colours.
        colour.a = look.waterOpacity;
        return colour;
    });
    return picture;
}

std::shared_ptr<Texture> WorldTextures::Lamps(const WorldLook& look) {
    auto picture = std::make_shared<Texture>(kLampsSize, kLampsSize);
    const Color frame = Scaled(look.steelColor, 0.6f);
    picture->Fill([&](float u, float v) {
        const float column = u * kLampColumns;
        const float row = v * kLampRows;
        // Offset from the middle of the lamp's own cell, from -0.5 to 0.5 each way, so the same
        // round lamp is drawn in all twelve cells.
        const float dx = column - std::floor(column) - 0.5f;
        const float dy = row - std::floor(row) - 0.5f;
        const float distance = std::sqrt(dx * dx + dy * dy) * 2.0f;  // 0 at a lamp's middle, 1 at its cell's edge
        if (distance < 0.55f) return Mix(look.lampColor, Color::White(), 0.5f);
        // The glow fades into the frame between 0.55 and 0.8; at 0.675 it is an even mix of both.
        if (distance < 0.8f) return Mix(look.lampColor, frame, (distance - 0.55f) / 0.25f);
        return frame;
    });
    return picture;
}

}  // namespace KorvArt
