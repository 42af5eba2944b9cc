/*
 * Draws the screens' pictures from signed distances: a shape function tells how far a point lies
 * outside its edge, Inside turns that into coverage, and Over lays a colour on the ones below.
 * Shapes are joined with min, cut with max and hollowed by negating. Coordinates are shares of the
 * picture with y counted upwards, so the same numbers serve every size. RegisterAll paints each
 * picture and puts it in the scene's sprite library under its name, with the cups coming from an
 * art table; it needs that library among the scene's services.
 */
#include "art/UiSprites.h"

#include "art/ArtTable.h"
#include "art/FlagPainter.h"
#include "art/ProceduralTextures.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KorvArt {
namespace {

using KorvEngine::Color;
using KorvEngine::Texture;

constexpr std::string_view kCupTable = "Art/Cups";
constexpr int kIconPixels = 96;

// Opacity of a shape edge: 1 inside (distance < 0), 0 outside, smooth over `soft`.
float Inside(float signedDistance, float soft) { return std::clamp(0.5f - signedDistance / soft, 0.0f, 1.0f); }

// The colour moves towards `above` by its covered alpha, while the result's alpha is the larger of
// the two, so a later layer can't make the picture more see-through. Half-covered opaque white
// over opaque black gives mid grey with alpha 1.
Color Over(const Color& below, const Color& above, float coverage) {
    const float a = above.a * coverage;
    return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a, below.b + (above.b - below.b) * a,
            std::max(below.a, a)};
}

float Box(float x, float y, float cx, float cy, float hw, float hh) {
    return std::max(std::fabs(x - cx) - hw, std::fabs(y - cy) - hh);
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A five-pointed star of outer radius r (distance is approximate but smooth enough to draw).
float Star(float x, float y, float cx, float cy, float r) {
    // x before y measures the angle from straight up, which sets one of the star's points at the
    // top.
    const float angle = std::atan2(x - cx, y - cy);
    const float sector = 2.0f * 3.14159265f / 5.0f;
    // Folds the whole circle into one point's sector: 0 along a point, half a sector (36 degrees)
    // in the notch beside it.
    const float a = std::fmod(std::fabs(angle) + sector * 0.5f, sector) - sector * 0.5f;
    const float radius = std::hypot(x - cx, y - cy);
    // The outline's radius is r along a point (0.45 r + 0.55 r) and falls to about 0.53 r in the
    // notch.
    const float edge = r * 0.45f / std::cos(std::fabs(a) * 0.9f) + r * 0.55f * (1.0f - std::fabs(a) / (sector * 0.5f));
    return radius - edge;
}

// A shield: a box on top and a point below.
float ShieldShape(float x, float y) {
    const float top = Box(x, y, 0.5f, 0.58f, 0.22f, 0.14f);
    // The slanted sides meet at x 0.5, y 0.2 and stand 0.17 either side of the middle at y 0.45,
    // just inside the box, which starts at y 0.44.
    const float point = std::max(std::fabs(x - 0.5f) * 1.4f - (y - 0.2f) * 0.95f, y - 0.45f);
    return std::min(top, std::max(point, 0.2f - y));
}

// A flame: a disc with a point on top.
float Flame(float x, float y, float scale) {
    const float cx = 0.5f, cy = 0.42f, r = 0.17f * scale;
    const float disc = Circle(x, y, cx, cy, r);
    // At scale 1 the point starts 0.135 either side of the disc's centre line and closes at y
    // 0.862 (0.42 + 2.6 × 0.17). The `cy - y` term cuts it off below the centre, leaving the round
    // bottom to the disc.
    const float tip = std::max(std::fabs(x - cx) * 1.8f - (cy + r * 2.6f - y) * 0.55f, cy - y);
    return std::min(disc, tip);
}

std::shared_ptr<Texture> Drawn(int size, const auto& paint) {
    auto texture = std::make_shared<Texture>(size, size);
    texture->Fill(paint);
    return texture;
}

// A regular pentagon of inradius r around (cx, cy), one corner pointing at `turn` radians.
float Pentagon(float x, float y, float cx, float cy, float r, float turn) {
    const float sector = 2.0f * 3.14159265f / 5.0f;
    const float angle = std::atan2(y - cy, x - cx) - turn;
    // The second fmod is needed because fmod keeps a negative sign: -10 degrees becomes 62, then
    // 26 from the middle of its side. With `a` counted from a side's middle, the cosine below
    // gives the distance straight out towards that side.
    const float a = std::fmod(std::fmod(angle, sector) + sector, sector) - sector * 0.5f;
    return std::hypot(x - cx, y - cy) * std::cos(a) - r;
}

// The ball marker: a white football with a dark centre patch, five patches cut by its edge and a
// dark rim, so the ball stands out where the trail is to start.
std::shared_ptr<Texture> BallIcon(int size) {
    // Edges fade over one and a half pixels, whatever the picture's size.
    const float soft = 1.5f / static_cast<float>(size);
    const Color patch{0.1f, 0.11f, 0.14f, 1.0f};
    return Drawn(size, [soft, patch](float x, float y) {
        constexpr float kRadius = 0.46f;
        constexpr float kUp = 3.14159265f / 2.0f;
        const float disc = Circle(x, y, 0.5f, 0.5f, kRadius);
        float patches = Pentagon(x, y, 0.5f, 0.5f, 0.11f, kUp);
        for (int k = 0; k < 5; ++k) {
            // The outer patches sit at 126 degrees and every 72 on, halfway between the centre
            // patch's corners. Their centres are 0.43 out on a ball of radius 0.46, so they reach
            // past its edge and are clipped by the max with `disc` below. The half turn added to
            // `angle` points one corner of each at the ball's middle.
            const float angle = kUp + 3.14159265f / 5.0f + static_cast<float>(k) * 2.0f * 3.14159265f / 5.0f;
            const float px = 0.5f + 0.43f * std::cos(angle);
            const float py = 0.5f + 0.43f * std::sin(angle);
            patches = std::min(patches, Pentagon(x, y, px, py, 0.1f, angle + 3.14159265f));
        }
        // A band from 0.03 inside the ball's edge up to the edge itself.
        const float rim = std::fabs(disc + 0.015f) - 0.015f;
        // The clear ground is white too, so the fading edge mixes in no other colour before the
        // rim goes on.
        Color colour = Over(Color::White().WithAlpha(0.0f), Color::White(), Inside(disc, soft));
        colour = Over(colour, patch, Inside(std::max(patches, disc), soft));
        return Over(colour, patch, Inside(rim, soft));
    });
}

void RegisterSquare(KorvEngine::SpriteLibrary& sprites, std::string_view name, std::shared_ptr<Texture> texture,
                    float nativeSize) {
    KorvEngine::SpriteLibrary::Sprite sprite;
    sprite.texture = std::move(texture);
    sprites.Register(std::string(name), sprite, {nativeSize, nativeSize});
}

// The menu's small icons: a gear, a podium, a medal, white on clear.
std::shared_ptr<Texture> MenuIcon(std::string_view name) {
    const float soft = 1.5f / kIconPixels;
    return Drawn(kIconPixels, [name, soft](float x, float y) {
        float d = 1.0f;
        if (name == UiSprites::kIconSetting) {
            const float angle = std::atan2(y - 0.5f, x - 0.5f);
            // The cosine peaks eight times round the circle, giving eight teeth between radius
            // 0.28 and 0.36; the negated circle in the next step cuts the hole.
            const float teeth = std::cos(angle * 8.0f) > 0.2f ? 0.36f : 0.28f;
            d = std::max(Circle(x, y, 0.5f, 0.5f, teeth), -Circle(x, y, 0.5f, 0.5f, 0.12f));
        } else if (name == UiSprites::kIconScore) {
            // All three steps stand on y 0.16, with tops at 0.68 in the middle, 0.48 on the left
            // and 0.38 on the right.
            d = std::min({Box(x, y, 0.5f, 0.42f, 0.12f, 0.26f), Box(x, y, 0.26f, 0.32f, 0.1f, 0.16f),
                          Box(x, y, 0.74f, 0.27f, 0.1f, 0.11f)});
        } else {
            // Any name but the two above ends up here, as the medal.
            d = std::min(Star(x, y, 0.5f, 0.58f, 0.28f), Box(x, y, 0.5f, 0.2f, 0.06f, 0.1f));
        }
        return Color::White().WithAlpha(Inside(d, soft));
    });
}

}  // namespace

void UiSprites::RegisterAll(KorvEngine::Scene& scene) {
    auto& sprites = scene.GetService<KorvEngine::SpriteLibrary>();
    // The 26 pixel slice borders are wider than the 24 and 22 pixel corners of panel and button,
    // so the rounding stays out of the 12 pixel middle that stretches. A larger corner radius
    // needs larger borders.
    sprites.Register(std::string(kPanel), {ProceduralTextures::RoundedPanel(64, 24), glm::vec4(26.0f), 1.0f},
                     {64, 64});
    sprites.Register(std::string(kButton), {ButtonFace(64, 22), glm::vec4(26.0f), 1.0f}, {64, 64});
    for (std::string_view icon : {"BoostHardMode", "BoostExtraScore", "BoostFireBall", "BoostShield"}) {
        RegisterSquare(sprites, icon, BoostIcon(icon, kIconPixels), 96.0f);
    }
    // Columns are the sprite's name, its hex colour and "1" for an outline only; any other third
    // value draws a filled cup. The columns are used without a size check here, so the 3 passed to
    // Load must cover the highest one read.
    for (const std::vector<std::string>& row : ArtTable::Load(kCupTable, 3)) {
        const std::optional<Color> metal = ArtTable::HexColor(row[1]);
        if (!metal) {
            KorvEngine::Log::Error("{}: cup {} has the colour '{}', not six hex digits; the cup is not drawn",
                                   kCupTable, row[0], row[1]);
            continue;
        }
        RegisterSquare(sprites, row[0], CupIcon(*metal, row[2] == "1", kIconPixels), 128.0f);
    }
    for (std::string_view icon : {kIconSetting, kIconScore, kIconAchi}) RegisterSquare(sprites, icon, MenuIcon(icon), 72.0f);
    RegisterSquare(sprites, kBall, BallIcon(kIconPixels), 48.0f);
    FlagPainter::RegisterAll(scene);
}

// Reads the table again and drops rows by the same colour test as RegisterAll, without logging
// them a second time. Change both tests together, or this list will name cups that have no sprite.
std::vector<std::string> UiSprites::CupIconNames() {
    std::vector<std::string> names;
    for (const std::vector<std::string>& row : ArtTable::Load(kCupTable, 3)) {
        if (ArtTable::HexColor(row[1])) names.push_back(row[0]);
    }
    return names;
}

std::shared_ptr<Texture> UiSprites::ButtonFace(int size, int cornerRadius) {
    std::shared_ptr<Texture> face = ProceduralTextures::RoundedPanel(size, cornerRadius);
    // An eighth of the size but at least two rows: 8 rows on a 64 pixel face.
    const int lip = std::max(2, size / 8);
    for (int y = 0; y < face->height(); ++y) {
        for (int x = 0; x < face->width(); ++x) {
            const Color pixel = face->Pixel(x, y);
            // Row 0 is the bottom: dark lip, slightly dulled middle, full white strip on top. The
            // panel's alpha is kept so the corners stay round.
            const float shade = y < lip ? 0.72f : (y >= face->height() - lip ? 1.0f : 0.93f);
            face->SetPixel(x, y, {shade, shade, shade, pixel.a});
        }
    }
    return face;
}

std::shared_ptr<Texture> UiSprites::BoostIcon(std::string_view iconName, int size) {
    struct Look {
        std::string_view name;
        Color disc;
        Color mark;
    };
    // These names are spelled again in the branches below and in RegisterAll's list, so a new
    // boost has to be added in all three.
    static constexpr std::array<Look, 4> kLooks{{
        {"BoostHardMode", {0.45f, 0.16f, 0.55f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"BoostExtraScore", {0.95f, 0.68f, 0.10f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"BoostFireBall", {0.86f, 0.22f, 0.12f, 1.0f}, {1.0f, 0.86f, 0.25f, 1.0f}},
        {"BoostShield", {0.16f, 0.45f, 0.88f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    }};
    const auto look = std::find_if(kLooks.begin(), kLooks.end(), [iconName](const Look& l) { return l.name == iconName; });
    const Color disc = look != kLooks.end() ? look->disc : Color{0.5f, 0.5f, 0.55f, 1.0f};
    const Color mark = look != kLooks.end() ? look->mark : Color::White();
    const float soft = 1.5f / static_cast<float>(size);
    return Drawn(size, [&](float x, float y) {
        Color colour = Color::Clear();
        // The shadow reaches down to y 0.01 and the disc only to 0.06, so it shows below; at the
        // top the disc covers it (0.94 against 0.93).
        colour = Over(colour, Color::Black().WithAlpha(0.3f), Inside(Circle(x, y, 0.5f, 0.47f, 0.46f), soft));
        colour = Over(colour, disc, Inside(Circle(x, y, 0.5f, 0.5f, 0.44f), soft));
        colour = Over(colour, Color::White().WithAlpha(0.18f), Inside(Circle(x, y, 0.5f, 0.62f, 0.3f), soft));
        // A distance of 1 is well outside, so a name with no branch below gets no mark at all.
        float markShape = 1.0f;
        if (iconName == "BoostHardMode") {
            markShape = std::min(Box(x, y, 0.5f, 0.57f, 0.06f, 0.18f), Circle(x, y, 0.5f, 0.28f, 0.065f));
        } else if (iconName == "BoostExtraScore") {
            markShape = Star(x, y, 0.5f, 0.5f, 0.3f);
        } else if (iconName == "BoostFireBall") {
            markShape = Flame(x, y, 1.0f);
        } else if (iconName == "BoostShield") {
            markShape = ShieldShape(x, y);
        }
        return Over(colour, mark, Inside(markShape, soft));
    });
}

std::shared_ptr<Texture> UiSprites::CupIcon(const Color& metal, bool outlineOnly, int size) {
    const float soft = 1.5f / static_cast<float>(size);
    const Color shine = Color{std::min(1.0f, metal.r + 0.25f), std::min(1.0f, metal.g + 0.25f),
                              std::min(1.0f, metal.b + 0.25f), 1.0f};
    return Drawn(size, [&](float x, float y) {
        // A circle cut flat at y 0.86 makes the open top of the bowl.
        const float bowlShape = std::max(Circle(x, y, 0.5f, 0.7f, 0.27f), y - 0.86f);
        // The absolute distance turns each circle into a ring, here 0.05 thick.
        const float handles = std::min(std::fabs(Circle(x, y, 0.22f, 0.72f, 0.09f)) - 0.025f,
                                       std::fabs(Circle(x, y, 0.78f, 0.72f, 0.09f)) - 0.025f);
        const float stem = Box(x, y, 0.5f, 0.34f, 0.05f, 0.1f);
        const float base = Box(x, y, 0.5f, 0.16f, 0.2f, 0.05f);
        const float cup = std::min({bowlShape, handles, stem, base});
        if (outlineOnly) return metal.WithAlpha(Inside(std::fabs(cup) - 0.015f, soft));
        Color colour = metal.WithAlpha(Inside(cup, soft));
        // Scaling by the cup's own alpha keeps the shine from showing where there is no cup.
        colour = Over(colour, shine, Inside(Box(x, y, 0.4f, 0.68f, 0.035f, 0.12f), soft) * colour.a);
        return colour;
    });
}

}  // namespace KorvArt
