#include "art/KitTextures.h"

#include <cmath>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 64;
// The pattern's proportions: stripes around the body, hoops up the shirt, the sash's half width,
// the collar's and the sleeve ends' depth.
constexpr float kStripes = 8.0f;
constexpr float kHoops = 6.0f;
constexpr float kSashHalfWidth = 0.09f;
constexpr float kCollarDepth = 0.18f;
// The socks' turned-down top, as a share of the sock band.
constexpr float kSockTop = 0.2f;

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

std::shared_ptr<Texture> KitTextures::Paint(const Kit& kit) {
    auto texture = std::make_shared<Texture>(kWidth, kHeight);
    texture->Fill([&](float u, float v) {
        if (v < kShortsTop) return kit.shorts;
        if (v < kSocksTop) {
            const float t = (v - kShortsTop) / (kSocksTop - kShortsTop);
            return t > 1.0f - kSockTop ? kit.second : kit.socks;
        }
        if (v < kShirtTop) return ShirtAt(kit, u, (v - kSocksTop) / (kShirtTop - kSocksTop));
        return Color::White();
    });
    return texture;
}

std::vector<std::shared_ptr<Texture>> KitTextures::Kits() { return Kits(CharacterStyle::Load()); }

std::vector<std::shared_ptr<Texture>> KitTextures::Kits(const CharacterStyle& style) {
    std::vector<std::shared_ptr<Texture>> kits;
    for (std::string_view name : CharacterStyle::kAwayKits) kits.push_back(Paint(style.KitNamed(name)));
    return kits;
}

}  // namespace KorvArt
