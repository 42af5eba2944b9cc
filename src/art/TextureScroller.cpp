/*
 * Moves the material's texture offset by speed times frame time; no material, no work.
 */
#include "art/TextureScroller.h"

namespace KorvArt {

void TextureScroller::Update(float dt) {
    if (_material) _material->SetMainTextureOffset(_material->mainTextureOffset() + _offsetPerSecond * dt);
}

}  // namespace KorvArt
