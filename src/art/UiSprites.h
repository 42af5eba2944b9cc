#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <vector>
#include <string_view>

namespace KorvEngine {
class Scene;
}

namespace KorvArt {

// The pictures of the game's screens, drawn by code: the rounded panel and button (nine-sliced,
// tinted by the image), the icons of the four boosts, the cup icons of every cup row and the
// menu's small button icons. Registered once in the scene's sprite library by name.
class UiSprites {
public:
    static constexpr std::string_view kPanel = "Ui/Panel";
    static constexpr std::string_view kButton = "Ui/Button";
    static constexpr std::string_view kIconSetting = "Ui/IconSetting";
    static constexpr std::string_view kIconScore = "Ui/IconScore";
    static constexpr std::string_view kIconAchi = "Ui/IconAchi";
    // The HUD's marker on the ball while the kick waits for its trail.
    static constexpr std::string_view kBall = "Ball";

    // Registers every screen picture (panels, buttons, boost and cup icons, menu icons).
    static void RegisterAll(KorvEngine::Scene& scene);
    // The names of the cup icons RegisterAll draws, in the order of the cup table's rows.
    static std::vector<std::string> CupIconNames();
    // A white button face: a rounded rect with a darker lip along its bottom edge, so a tinted
    // button reads as raised.
    static std::shared_ptr<KorvEngine::Texture> ButtonFace(int size, int cornerRadius);
    // The icon of a boost by its icon name (BoostHardMode, BoostExtraScore, BoostFireBall,
    // BoostShield); a plain disc for another name.
    static std::shared_ptr<KorvEngine::Texture> BoostIcon(std::string_view iconName, int size);
    // A cup of a colour on a clear picture; an empty outline for "no cup yet".
    static std::shared_ptr<KorvEngine::Texture> CupIcon(const KorvEngine::Color& metal, bool outlineOnly, int size);
};

}  // namespace KorvArt
