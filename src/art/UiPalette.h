#pragma once

#include "platform/core/Color.h"

namespace KorvArt {

// The one set of colours every screen of the game is drawn with: a deep night-blue stadium
// backdrop, light panels, and bright buttons whose colour says what they do (green goes on,
// orange gets something, blue changes a setting, red leaves).
struct UiPalette {
    static constexpr KorvEngine::Color kBackdrop{0.03f, 0.06f, 0.16f, 0.82f};
    static constexpr KorvEngine::Color kPanel{0.10f, 0.16f, 0.34f, 0.96f};
    static constexpr KorvEngine::Color kPanelDeep{0.05f, 0.10f, 0.22f, 1.0f};
    static constexpr KorvEngine::Color kPanelLight{0.17f, 0.25f, 0.48f, 1.0f};
    static constexpr KorvEngine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr KorvEngine::Color kTextSoft{0.74f, 0.80f, 0.93f, 1.0f};
    static constexpr KorvEngine::Color kGold{1.0f, 0.80f, 0.18f, 1.0f};
    static constexpr KorvEngine::Color kGo{0.20f, 0.74f, 0.33f, 1.0f};
    static constexpr KorvEngine::Color kGet{0.98f, 0.55f, 0.12f, 1.0f};
    static constexpr KorvEngine::Color kSetting{0.22f, 0.52f, 0.95f, 1.0f};
    static constexpr KorvEngine::Color kLeave{0.88f, 0.24f, 0.26f, 1.0f};
    static constexpr KorvEngine::Color kArmed{0.55f, 0.60f, 0.70f, 1.0f};
    static constexpr KorvEngine::Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
};

}  // namespace KorvArt
