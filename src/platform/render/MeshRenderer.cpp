/*
 * Gives a renderer a private material on demand and finds the filter beside it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

namespace KorvEngine {

Material& MeshRenderer::material() {
    // A copy is made once; SetSharedMaterial clears the flag, so the next call copies again.
    if (!_ownsMaterial || _sharedMaterial == nullptr) {
        _sharedMaterial = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial) : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_sharedMaterial;
}

MeshFilter* MeshRenderer::meshFilter() const { return GetComponent<MeshFilter>(); }

}  // namespace KorvEngine
