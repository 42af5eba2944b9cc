#pragma once

#include "platform/core/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace KorvEngine {
class Button;
class GameObject;
class Label;
class Scene;
}  // namespace KorvEngine

namespace KorvProject::HudLook {

// The colours of the match screens: deep navy panels, a bright text, and one colour per kind of
// button (go on, change something, leave).
inline constexpr KorvEngine::Color kPanel{0.07f, 0.11f, 0.22f, 0.94f};
inline constexpr KorvEngine::Color kPanelEdge{0.23f, 0.52f, 0.95f, 1.0f};
inline constexpr KorvEngine::Color kText{0.97f, 0.98f, 1.0f, 1.0f};
inline constexpr KorvEngine::Color kMutedText{0.62f, 0.70f, 0.85f, 1.0f};
inline constexpr KorvEngine::Color kGo{0.18f, 0.74f, 0.36f, 1.0f};
inline constexpr KorvEngine::Color kChange{0.20f, 0.51f, 0.93f, 1.0f};
inline constexpr KorvEngine::Color kLeave{0.90f, 0.27f, 0.25f, 1.0f};
inline constexpr KorvEngine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

// The name of the rounded, nine-sliced picture panels and buttons are drawn with.
inline constexpr const char* kRoundedSprite = "HudRounded";

// Draws the rounded picture the match screens' panels and buttons share (once per scene).
void RegisterSprites(KorvEngine::Scene& scene);
// A rounded panel of this colour and size with its middle at `position` of its parent.
KorvEngine::GameObject& Panel(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                              glm::vec2 position, glm::vec2 size, const KorvEngine::Color& color);
// A text, centred in a box of this size with its middle at `position` of its parent; it lets
// touches through.
KorvEngine::Label& Text(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize, const KorvEngine::Color& color = kText);
// A rounded button with a caption; it darkens while the finger holds it.
KorvEngine::Button& TextButton(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                               glm::vec2 position, glm::vec2 size, const KorvEngine::Color& color, std::string caption,
                               int fontSize = 44);

}  // namespace KorvProject::HudLook
