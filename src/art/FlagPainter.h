#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace KorvEngine {
class Scene;
}

namespace KorvArt {

// The teams' flags, drawn by code from the flag table (Art/Flags): stripes, crosses, discs and
// corners in the team's colours, so each team's flag is recognisable on the menu and result.
class FlagPainter {
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    // Registers one flag sprite per row of the flag table, named after the row's flagName; a row
    // with an unknown pattern or bad colours is skipped with one error line. Returns how many.
    static int RegisterAll(KorvEngine::Scene& scene);
    // One flag picture of a pattern with its colours and an optional centred emblem disc;
    // nothing for an unknown pattern or too few colours.
    static std::shared_ptr<KorvEngine::Texture> Paint(std::string_view pattern,
                                                      const std::vector<KorvEngine::Color>& colours,
                                                      std::optional<KorvEngine::Color> emblem);

private:
    // The colour of the flag at u (0 left … 1 right), v (0 bottom … 1 top).
    static std::optional<KorvEngine::Color> ColourAt(std::string_view pattern,
                                                     const std::vector<KorvEngine::Color>& colours, float u, float v);
    static size_t ColoursNeeded(std::string_view pattern);
};

}  // namespace KorvArt
