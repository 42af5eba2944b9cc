#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace KorvEngine {

// How a surface looks: a colour, a main texture tinted by it, where the texture starts (the
// offset game code scrolls, a pitch rolling under the runner) and how often it repeats, whether
// it can be seen through, and whether the light shades it. Shared between renderers: changing a
// shared material changes every object that uses it.
class Material {
public:
    explicit Material(std::string name = "Material", Color color = Color::White());

    // The material's name (for logs).
    const std::string& name() const { return _name; }
    // The tint of the surface (opacity included).
    const Color& color() const { return _color; }
    // Tints the surface.
    void SetColor(const Color& color) { _color = color; }
    // The main texture, or null for a plain colour.
    const std::shared_ptr<Texture>& mainTexture() const { return _mainTexture; }
    // Shows a texture on the surface (null: plain colour).
    void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }
    // Where the texture starts, in texture coordinates.
    glm::vec2 mainTextureOffset() const { return _mainTextureOffset; }
    // Shifts the texture; whole numbers wrap around, so a scrolling offset may grow without end
    // (it is kept within 0…1).
    void SetMainTextureOffset(glm::vec2 offset);
    // How many times the texture repeats across the surface.
    glm::vec2 mainTextureScale() const { return _mainTextureScale; }
    // Repeats the texture more or less often.
    void SetMainTextureScale(glm::vec2 scale) { _mainTextureScale = scale; }
    // Whether the surface is blended over what is behind it by its opacity.
    bool transparent() const { return _transparent; }
    // Makes the surface see-through (by its colour's and texture's opacity) or solid.
    void SetTransparent(bool transparent) { _transparent = transparent; }
    // Whether the light and ambient shade the surface (false: shown at its plain colour).
    bool lit() const { return _lit; }
    // Lets the light shade the surface or not.
    void SetLit(bool lit) { _lit = lit; }

private:
    std::string _name;
    Color _color;
    std::shared_ptr<Texture> _mainTexture;
    glm::vec2 _mainTextureOffset{0.0f};
    glm::vec2 _mainTextureScale{1.0f};
    bool _transparent = false;
    bool _lit = true;
};

}  // namespace KorvEngine
