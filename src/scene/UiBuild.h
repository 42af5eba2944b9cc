#pragma once

#include "art/UiPalette.h"
#include "platform/core/Color.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace KorvEngine {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

// The building blocks every screen template is laid out with, in the game's one look: rounded
// panels, raised buttons with a caption, icons and texts, each placed by its centre on its
// parent's rect (canvas units, 810 wide).
class UiBuild {
public:
    // A rounded panel of a colour.
    static KorvEngine::GameObject& Panel(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                         glm::vec2 centre, glm::vec2 size, const KorvEngine::Color& colour);
    // A text; it lets touches through.
    static KorvEngine::Label& Text(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                   glm::vec2 centre, glm::vec2 size, std::string text, int fontSize,
                                   const KorvEngine::Color& colour = KorvArt::UiPalette::kText);
    // A picture by sprite name; it lets touches through.
    static KorvEngine::Image& Icon(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                   glm::vec2 centre, glm::vec2 size, std::string_view sprite);
    // A raised button of a colour with a caption (empty: none); its object is named `name`.
    static KorvEngine::Button& Button(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                      glm::vec2 centre, glm::vec2 size, const KorvEngine::Color& colour,
                                      std::string caption, int fontSize = 44);
    // An empty object whose rect fills its parent's (the canvas without a parent).
    static KorvEngine::GameObject& Filling(KorvEngine::Scene& scene, std::string name,
                                           KorvEngine::GameObject* parent = nullptr);
    // The root of a full-screen screen: a rect over the canvas with a dimmed backdrop under
    // everything else on it.
    static KorvEngine::GameObject& Screen(KorvEngine::Scene& scene, std::string name);
    // A dimmed backdrop over the whole screen, past the safe area and the banner to the screen's
    // edges, that keeps touches from the game behind it.
    static KorvEngine::Image& Backdrop(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent);
};

}  // namespace KorvProject
