#include "art/KitTextures.h"

#include <cmath>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {
namespace {

constexpr int kSize = 64;
constexpr Color kRed{0.85f, 0.1f, 0.12f, 1.0f};
constexpr Color kBlue{0.1f, 0.25f, 0.75f, 1.0f};
constexpr Color kYellow{0.98f, 0.82f, 0.1f, 1.0f};
constexpr Color kWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kGreen{0.05f, 0.5f, 0.2f, 1.0f};
constexpr Color kNavy{0.06f, 0.08f, 0.25f, 1.0f};

template <typename Shirt>
std::shared_ptr<Texture> Kit(Color shorts, Shirt shirt) {
    auto texture = std::make_shared<Texture>(kSize, kSize);
    texture->Fill([&](float u, float v) { return v < KitTextures::kShortsTop ? shorts : shirt(u, v); });
    return texture;
}

}  // namespace

std::vector<std::shared_ptr<Texture>> KitTextures::Kits() {
    return {
        // Eight vertical stripes around the body.
        Kit(kWhite, [](float u, float) { return static_cast<int>(u * 8.0f) % 2 == 0 ? kRed : kWhite; }),
        // Hoops across the shirt.
        Kit(kNavy, [](float, float v) { return static_cast<int>((v - kShortsTop) * 12.0f) % 2 == 0 ? kBlue : kWhite; }),
        // A sash from one shoulder down across the chest.
        Kit(kGreen, [](float u, float v) { return std::fabs(u - (v - kShortsTop)) < 0.08f ? kGreen : kYellow; }),
    };
}

std::vector<Color> KitTextures::ShirtColours() { return {kRed, kBlue, kYellow}; }

}  // namespace KorvArt
