#include "art/KitTextures.h"

#include <cmath>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {
namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 128;
// The pattern's proportions: stripes around the body, hoops up the shirt, the sash's half width,
// the collar's and the sleeve ends' depth.
constexpr float kStripes = 8.0f;
constexpr float kHoops = 6.0f;
constexpr float kSashHalfWidth = 0.09f;
constexpr float kCollarDepth = 0.18f;
// The socks' turned-down top, as a share of the sock band.
constexpr float kSockTop = 0.2f;
// The number on the back: where its digits stand on the chest band (t from the hem), how wide a
// digit and the gap between two are (in u), and how thick a stroke is (a share of the digit).
constexpr float kBack = 0.75f;
constexpr float kNumberBottom = 0.3f;
constexpr float kNumberTop = 0.78f;
constexpr float kDigitWidth = 0.085f;
constexpr float kDigitGap = 0.025f;
constexpr float kStroke = 0.24f;
// The seven strokes of each digit, top, top right, bottom right, bottom, bottom left, top left,
// middle, one bit each from the lowest.
constexpr unsigned kSegments[10] = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

}  // namespace

Color KitTextures::ShirtAt(const Kit& kit, float u, float t) {
    if (kit.pattern == "stripes") return static_cast<int>(u * kStripes) % 2 == 0 ? kit.shirt : kit.second;
    if (kit.pattern == "hoops") return static_cast<int>(t * kHoops) % 2 == 0 ? kit.shirt : kit.second;
    if (kit.pattern == "sash") {
        // Front of the body around u = 0.25; the band falls from his left shoulder to his right hip.
        const float across = std::fabs((u - 0.25f) - (t - 0.5f) * 0.5f);
        return across < kSashHalfWidth ? kit.second : kit.shirt;
    }
    if (kit.pattern == "collar") return t > 1.0f - kCollarDepth ? kit.second : kit.shirt;
    return kit.shirt;
}

float KitTextures::FaceAt(float u, float t) {
    const auto inside = [&](float cu, float ct, float ru, float rt) {
        const float du = (u - cu) / ru, dt = (t - ct) / rt;
        return du * du + dt * dt <= 1.0f;
    };
    constexpr float kFront = 0.25f;
    for (const float side : {-1.0f, 1.0f}) {
        if (inside(kFront + side * 0.045f, 0.52f, 0.02f, 0.045f)) return 0.12f;  // an eye
        if (inside(kFront + side * 0.047f, 0.63f, 0.03f, 0.016f)) return 0.4f;   // a brow
    }
    if (inside(kFront, 0.3f, 0.032f, 0.016f)) return 0.5f;  // the mouth
    if (inside(kFront, 0.42f, 0.012f, 0.04f)) return 0.82f;  // the nose's shade
    return 1.0f;
}

bool KitTextures::DigitInked(char digit, float x, float y) {
    if (digit < '0' || digit > '9' || x < 0.0f || x > 1.0f || y < 0.0f || y > 1.0f) return false;
    const unsigned on = kSegments[digit - '0'];
    const float sy = kStroke * 0.5f;  // a digit is about twice as tall as it is wide
    const bool upper = y > 0.5f;
    const bool strokes[7] = {y > 1.0f - sy,        x > 1.0f - kStroke && upper, x > 1.0f - kStroke && !upper,
                             y < sy,               x < kStroke && !upper,       x < kStroke && upper,
                             std::fabs(y - 0.5f) < sy * 0.5f};
    for (unsigned i = 0; i < 7; ++i) {
        if ((on >> i & 1u) != 0u && strokes[i]) return true;
    }
    return false;
}

Color KitTextures::ChestAt(const Kit& kit, float u, float t) {
    if (!kit.number.empty() && t >= kNumberBottom && t <= kNumberTop) {
        const float count = static_cast<float>(kit.number.size());
        const float width = count * kDigitWidth + (count - 1.0f) * kDigitGap;
        const float x = u - (kBack - width * 0.5f);
        const float cell = kDigitWidth + kDigitGap;
        const int index = static_cast<int>(std::floor(x / cell));
        if (x >= 0.0f && index >= 0 && index < static_cast<int>(kit.number.size()) &&
            DigitInked(kit.number[static_cast<size_t>(index)], (x - static_cast<float>(index) * cell) / kDigitWidth,
                       (t - kNumberBottom) / (kNumberTop - kNumberBottom))) {
            return kit.numberColour;
        }
    }
    return ShirtAt(kit, u, t);
}

std::shared_ptr<Texture> KitTextures::Paint(const Kit& kit) {
    auto texture = std::make_shared<Texture>(kWidth, kHeight);
    texture->Fill([&](float u, float v) {
        if (v < kShortsTop) return kit.shorts;
        if (v < kSocksTop) {
            const float t = (v - kShortsTop) / (kSocksTop - kShortsTop);
            return t > 1.0f - kSockTop ? kit.second : kit.socks;
        }
        if (v < kShirtTop) return ShirtAt(kit, u, (v - kSocksTop) / (kShirtTop - kSocksTop));
        if (v < kChestTop) return ChestAt(kit, u, (v - kShirtTop) / (kChestTop - kShirtTop));
        if (v < kFaceBottom || v > kFaceTop) return Color::White();
        const float grey = FaceAt(u, (v - kFaceBottom) / (kFaceTop - kFaceBottom));
        return Color{grey, grey, grey, 1.0f};
    });
    return texture;
}

std::vector<std::shared_ptr<Texture>> KitTextures::Kits(const CharacterStyle& style) {
    std::vector<std::shared_ptr<Texture>> kits;
    for (std::string_view name : CharacterStyle::kAwayKits) kits.push_back(Paint(style.KitNamed(name)));
    return kits;
}

}  // namespace KorvArt
