#pragma once

namespace KorvEngine::GlShaderSources {

// Fog shared by the meshes and the flat pieces of the world: a colour fades into the fog colour
// with its distance from the camera. It goes between a fragment shader's head and its main.
inline constexpr const char* kFog = R"(
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
vec3 ApplyFog(vec3 color, vec3 world) {
    if (!uFog) return color;
    float fog = clamp((length(world - uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return mix(color, uFogColor, fog);
}
)";

// The sky: one triangle over the whole screen, from the bottom colour to the top colour.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;  // 0 at the bottom edge of the screen, 1 at the top
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";
inline constexpr const char* kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 outColor;
void main() { outColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

// The corner lighting and the outputs shared by the meshes' vertex shaders (plain and skinned).
// It goes between a vertex shader's head and its main.
inline constexpr const char* kCornerLight = R"(
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// The light a corner gets: the sky-tinted ambient and the direct light by how squarely it faces
// it (white when unlit). Worked out per corner, not per pixel: the software GL driver of a
// phone-sized frame spends most of its time shading pixels.
vec3 LightAt(vec3 normal) {
    if (!uLit) return vec3(1.0);
    vec3 unit = normalize(normal);
    float direct = max(dot(unit, -uLightDirection), 0.0);
    return uAmbient * (0.85 + 0.15 * unit.y) + uLightColor * direct;
}
out vec3 vWorld;
out vec3 vLight;
out vec4 vColor;
out vec2 vUv;
)";

// Meshes: the material's colour and texture, shaded by one directional light and a sky-tinted
// ambient, fading into the fog with distance from the camera. Drawn instanced: each copy's model
// and normal matrices come from the instance buffer.
inline constexpr const char* kMeshVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 6) in mat4 aModel;
layout(location = 10) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
)";
inline constexpr const char* kMeshVertexMain = R"(
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLight = LightAt(aNormalMatrix * aNormal);
    vColor = aColor;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProjection * world;
}
)";
// Skinned meshes: each corner carried to the world by its bones' matrices blended by weight (its
// rest placement when it has no weight), then shaded as any mesh with the mesh fragment shader.
inline constexpr const char* kSkinnedVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uBones[48];
uniform int uBoneCount;
uniform mat4 uRest;
uniform mat4 uViewProjection;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
)";
inline constexpr const char* kSkinnedVertexMain = R"(
mat4 Bone(uint index, float weight) {
    if (weight <= 0.0) return mat4(0.0);
    return uBones[index] * weight;
}
void main() {
    vec4 weights = max(aWeights, vec4(0.0));
    for (int i = 0; i < 4; ++i) {
        if (int(aBones[i]) >= uBoneCount) weights[i] = 0.0;
    }
    float total = dot(weights, vec4(1.0));
    mat4 skin = uRest;
    if (total > 1e-6) {
        skin = (Bone(aBones.x, weights.x) + Bone(aBones.y, weights.y) + Bone(aBones.z, weights.z) +
                Bone(aBones.w, weights.w)) * (1.0 / total);
    }
    vec4 world = skin * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLight = LightAt(mat3(skin) * aNormal);  // bones turn and scale evenly; LightAt normalises
    vColor = aColor;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProjection * world;
}
)";
inline constexpr const char* kMeshFragmentHead = R"(#version 330 core
in vec3 vWorld;
in vec3 vLight;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
)";
inline constexpr const char* kMeshFragmentMain = R"(
out vec4 outColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    outColor = vec4(ApplyFog(base.rgb * vLight, vWorld), base.a);
}
)";

// Flat pieces (sprites, shadows, particles, trails, text, the interface): a picture or glyph
// coverage tinted by the corner colours; in the world they fade into the fog too.
inline constexpr const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
inline constexpr const char* kBatchFragmentHead = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
)";
inline constexpr const char* kBatchFragmentMain = R"(
out vec4 outColor;
void main() {
    vec4 picture = texture(uTexture, vUv);
    vec4 color = uCoverage ? vec4(vColor.rgb, vColor.a * picture.r) : vColor * picture;
    color.rgb = ApplyFog(color.rgb, vWorld);
    if (color.a <= 0.002) discard;
    outColor = color;
}
)";

}  // namespace KorvEngine::GlShaderSources
