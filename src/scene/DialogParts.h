#pragma once

#include "platform/core/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace KorvEngine {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace KorvEngine

namespace KorvProject::DialogParts {

// The look of the dialogs and the result screen.
inline constexpr KorvEngine::Color kDim{0.02f, 0.04f, 0.10f, 0.72f};
inline constexpr KorvEngine::Color kPanel{0.09f, 0.16f, 0.32f, 0.97f};
inline constexpr KorvEngine::Color kPanelInset{0.05f, 0.10f, 0.22f, 1.0f};
inline constexpr KorvEngine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr KorvEngine::Color kTextSoft{0.74f, 0.81f, 0.93f, 1.0f};
inline constexpr KorvEngine::Color kGold{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr KorvEngine::Color kYes{0.20f, 0.70f, 0.32f, 1.0f};
inline constexpr KorvEngine::Color kNo{0.86f, 0.27f, 0.24f, 1.0f};
inline constexpr KorvEngine::Color kNeutral{0.22f, 0.46f, 0.86f, 1.0f};

// The name of the rounded, nine-sliced sprite the panels and buttons are drawn with.
inline constexpr const char* kRoundedSprite = "DialogRounded";

// Makes the rounded sprite known to the scene (again is harmless).
void RegisterRoundedSprite(KorvEngine::Scene& scene);
// A rounded panel of this size, its middle at `position` of its parent's rect.
KorvEngine::Image& Panel(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                         glm::vec2 size, glm::vec2 position, const KorvEngine::Color& color);
// A full-screen dimmed backdrop that keeps touches from the game behind it.
KorvEngine::Image& Backdrop(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent);
// A text in a rect of this size, its middle at `position`.
KorvEngine::Label& Text(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                        glm::vec2 size, glm::vec2 position, std::string text, int fontSize,
                        const KorvEngine::Color& color = kText);
// A rounded button with a caption; it darkens while a finger holds it.
KorvEngine::Button& CaptionButton(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                  glm::vec2 size, glm::vec2 position, const KorvEngine::Color& color,
                                  std::string caption, int fontSize = 44);

}  // namespace KorvProject::DialogParts
