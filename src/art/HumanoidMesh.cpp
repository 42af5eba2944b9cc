/*
 * Turns a list of body parts into one skinned mesh in the rest pose. Build works out where the
 * bones rest, mirrors each part onto its bone's side with Placed, and hands it to PartBuilder,
 * which appends corners, bone weights and triangles to three lists the parts share. Corners and
 * weights are pushed in pairs, so the two lists match index for index when Build moves them into
 * the mesh. The order of the bones fixes both the indices in the weights and the order of the bind
 * poses.
 */
#include "art/HumanoidMesh.h"

#include "art/KitTextures.h"
#include "platform/core/Log.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

using KorvEngine::BoneWeight;
using KorvEngine::Mesh;
using KorvEngine::Skeleton;
using KorvEngine::Vertex;

namespace KorvArt {
namespace {

// How much fuller the hair is than the head under it.
constexpr float kHairVolume = 1.06f;
// How far from the body's middle a bone must sit to be a bone of one side, in metres.
constexpr float kMiddle = 0.01f;
// The share of a part's length over which its first end's blend with the parent bone fades out.
constexpr float kBlendReach = 0.5f;

glm::vec4 ToVec(const KorvEngine::Color& color) { return {color.r, color.g, color.b, color.a}; }

// The two directions across a tube going along dir: sideways (as near to x as it can) and the other.
void CrossAxes(const glm::vec3& dir, glm::vec3& side, glm::vec3& other) {
    // The 0.9 limit keeps the guess away from dir: were they parallel, the difference below would
    // be zero and could not be normalized. For a part pointing straight up, side is +x and other
    // +z, so u = 0.25 faces +z.
    glm::vec3 guess = std::fabs(dir.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    side = glm::normalize(guess - dir * glm::dot(guess, dir));
    other = glm::cross(side, dir);
}

struct PartPaint {
    glm::vec4 color{1.0f};
    float vFrom = KitTextures::kWhiteSpot.y;
    float vTo = KitTextures::kWhiteSpot.y;
    bool textured = false;
};

PartPaint PaintOf(BodyRegion region, const CharacterLook& look) {
    switch (region) {
        // The 0.01 insets keep samples inside their own band, here v 0.31 to 0.41, so filtering
        // does not pull in the neighbouring band's colour.
        case BodyRegion::Shirt: return {glm::vec4(1.0f), KitTextures::kSocksTop + 0.01f, KitTextures::kShirtTop - 0.01f, true};
        case BodyRegion::Chest: return {glm::vec4(1.0f), KitTextures::kShirtTop + 0.01f, KitTextures::kChestTop - 0.01f, true};
        case BodyRegion::Shorts: return {glm::vec4(1.0f), 0.01f, KitTextures::kShortsTop - 0.01f, true};
        case BodyRegion::Socks: return {glm::vec4(1.0f), KitTextures::kShortsTop + 0.01f, KitTextures::kSocksTop - 0.01f, true};
        case BodyRegion::Boots: return {ToVec(look.boots)};
        case BodyRegion::Gloves: return {ToVec(look.gloves)};
        case BodyRegion::Card: return {ToVec(look.card)};
        case BodyRegion::Head: return {ToVec(look.skin), KitTextures::kFaceBottom, KitTextures::kFaceTop, true};
        case BodyRegion::Skin: break;
    }
    return {ToVec(look.skin)};
}

class PartBuilder {
public:
    PartBuilder(std::vector<Vertex>& vertices, std::vector<BoneWeight>& weights, std::vector<uint32_t>& indices)
        : _vertices(vertices), _weights(weights), _indices(indices) {}

    void Add(const BodyPart& part, const CharacterLook& look, int bone, int parent, const MeshDetail& detail) {
        const glm::vec3 axis = part.to - part.from;
        const float length = glm::length(axis);
        // A part whose ends coincide has no direction; up stands in for it, which avoids dividing
        // by zero.
        const glm::vec3 dir = length > 1e-5f ? axis / length : glm::vec3(0, 1, 0);
        glm::vec3 side, other;
        CrossAxes(dir, side, other);
        const bool thin = std::max(part.radiusFrom, part.radiusTo) < detail.thinRadius;
        const bool head = part.region == BodyRegion::Head;
        // No cap rings: an open tube (a far body's thin limbs, whose ends hide inside their neighbours).
        const int caps = std::max(head ? detail.headCapRings : thin ? detail.thinCapRings : detail.thickCapRings, 0);
        const bool capped = caps > 0;
        const int sides = std::max(head ? detail.headSides : detail.sides, 3);
        const PartPaint paint = PaintOf(part.region, look);
        // Latitudes from the first end's pole (−90°) to the second end's (+90°): each rounded end
        // has caps rings and its own equator.
        const uint32_t first = static_cast<uint32_t>(_vertices.size());
        // Each end has caps + 1 rings: with caps 2 the six sit at -90°, -45°, 0°, then 0°, 45°,
        // 90°, and the band between the two equators is the tube's wall. With caps 0 only the
        // equators remain.
        const int rings = 2 * (caps + 1);
        for (int ring = 0; ring < rings; ++ring) {
            const bool topEnd = ring > caps;
            const int k = topEnd ? ring - caps - 1 : ring;
            const float latitude =
                capped ? glm::half_pi<float>() * (static_cast<float>(k) / static_cast<float>(caps) - (topEnd ? 0.0f : 1.0f)) : 0.0f;
            const glm::vec3 centre = topEnd ? part.to : part.from;
            const float radius = topEnd ? part.radiusTo : part.radiusFrom;
            // One corner more than sides: the last stands where the first does but carries u = 1
            // instead of 0, so the picture does not run backwards across the closing panel.
            for (int s = 0; s <= sides; ++s) {
                const float around = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
                const float c = std::cos(latitude);
                const glm::vec3 across = std::cos(around) * side * part.scaleSide + std::sin(around) * other * part.scaleDepth;
                glm::vec3 offset = radius * (c * across + std::sin(latitude) * dir);
                // Taken before the part's scales apply, so the hair line falls on the same corners
                // however the head is stretched.
                const glm::vec3 unit = glm::normalize(c * (std::cos(around) * side + std::sin(around) * other) + std::sin(latitude) * dir);
                // Dividing by the scales that the position multiplies by keeps the normal square
                // to a flattened surface.
                const glm::vec3 normal = glm::normalize(c * (std::cos(around) * side / part.scaleSide + std::sin(around) * other / part.scaleDepth) +
                                                        std::sin(latitude) * dir);
                Vertex vertex;
                vertex.normal = normal;
                vertex.color = paint.color;
                if (part.region == BodyRegion::Head && HumanoidMesh::IsHair(unit)) {
                    vertex.color = ToVec(look.hair);
                    offset *= kHairVolume;
                }
                vertex.position = centre + offset;
                // From the first end's pole (0) to the second's (1), so the shirt's collar rings the neck
                // and a sleeve's end its cuff.
                const float extent = length + part.radiusFrom + part.radiusTo;
                // The clamp matters for hair, whose extra volume carries the crown past the second
                // pole. With length 0.3 and both radii 0.1, the equators lie at 0.2 and 0.8.
                const float along = glm::clamp((glm::dot(vertex.position - part.from, dir) + part.radiusFrom) / extent, 0.0f, 1.0f);
                const float v = paint.vFrom + (paint.vTo - paint.vFrom) * along;
                vertex.uv = paint.textured ? glm::vec2(static_cast<float>(s) / static_cast<float>(sides), v) : KitTextures::kWhiteSpot;
                _vertices.push_back(vertex);
                _weights.push_back(WeightAt(along, part.blend, bone, parent));
            }
        }
        // A row is sides + 1 corners long because of the repeated seam corner; a and b are
        // neighbours on one ring, c and d their counterparts on the next.
        const uint32_t stride = static_cast<uint32_t>(sides + 1);
        for (int ring = 0; ring + 1 < rings; ++ring) {
            for (int s = 0; s < sides; ++s) {
                const uint32_t a = first + static_cast<uint32_t>(ring) * stride + static_cast<uint32_t>(s);
                const uint32_t b = a + 1;
                const uint32_t c = a + stride;
                const uint32_t d = c + 1;
                // A capped part's first and last bands end in a pole: one triangle each there.
                if (!capped || ring != 0) Triangle(a, b, d);
                if (!capped || ring + 2 != rings) Triangle(a, d, c);
            }
        }
    }

private:
    // The parent's share starts at blend and falls evenly to zero halfway along: a blend of 0.5
    // gives 0.25 at along 0.25 and nothing from 0.5 on. The two weights sum to 1.
    static BoneWeight WeightAt(float along, float blend, int bone, int parent) {
        BoneWeight weight;
        const float share = parent >= 0 ? blend * std::max(0.0f, 1.0f - along / kBlendReach) : 0.0f;
        // A root's parent of -1 becomes index 0 to stay a valid bone; its share is 0, so it pulls
        // nothing.
        weight.bones = {static_cast<unsigned>(bone), static_cast<unsigned>(std::max(parent, 0)), 0u, 0u};
        weight.weights = {1.0f - share, share, 0.0f, 0.0f};
        return weight;
    }

    // Adds a triangle facing out of the part (the corners' normals say where out is).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3& pa = _vertices[a].position;
        const glm::vec3 face = glm::cross(_vertices[b].position - pa, _vertices[c].position - pa);
        const glm::vec3 out = _vertices[a].normal + _vertices[b].normal + _vertices[c].normal;
        // Swapping the last two corners reverses the face's direction, so callers need not care
        // about winding.
        if (glm::dot(face, out) >= 0.0f) {
            _indices.insert(_indices.end(), {a, b, c});
        } else {
            _indices.insert(_indices.end(), {a, c, b});
        }
    }

    std::vector<Vertex>& _vertices;
    std::vector<BoneWeight>& _weights;
    std::vector<uint32_t>& _indices;
};

}  // namespace

BodyPart HumanoidMesh::Placed(const BodyPart& part, const glm::vec3& boneRest) {
    // On a bone of one side, x counts outwards from the body's middle.
    const float outwards = std::fabs(boneRest.x) > kMiddle ? (boneRest.x > 0.0f ? 1.0f : -1.0f) : 1.0f;
    BodyPart placed = part;
    placed.from = boneRest + glm::vec3(part.from.x * outwards, part.from.y, part.from.z);
    placed.to = boneRest + glm::vec3(part.to.x * outwards, part.to.y, part.to.z);
    return placed;
}

bool HumanoidMesh::IsHair(const glm::vec3& direction) {
    // Above 0.2 hair shows all round; at the back (negative z) it reaches down to -0.5. The limits
    // assume a direction of unit length.
    return direction.y > 0.2f || (direction.z < -0.25f && direction.y > -0.5f);
}

std::vector<glm::vec3> HumanoidMesh::RestPositions(const std::vector<Skeleton::Bone>& bones) {
    std::vector<glm::vec3> rest;
    rest.reserve(bones.size());
    for (const Skeleton::Bone& bone : bones) {
        const int parent = BoneIndex(bones, bone.parent);
        // Reads the parent's finished sum, so parents must come before their children in bones.
        // Offsets are added without any rotation: 1.0 up and then 0.5 up rests at 1.5.
        rest.push_back(bone.localPosition + (parent >= 0 ? rest[static_cast<size_t>(parent)] : glm::vec3(0.0f)));
    }
    return rest;
}

int HumanoidMesh::BoneIndex(const std::vector<Skeleton::Bone>& bones, const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Mesh HumanoidMesh::Build(const std::vector<BodyPart>& parts, const CharacterLook& look,
                         const std::vector<Skeleton::Bone>& bones, const MeshDetail& detail) {
    std::vector<Vertex> vertices;
    std::vector<BoneWeight> weights;
    std::vector<uint32_t> indices;
    PartBuilder builder(vertices, weights, indices);
    const std::vector<glm::vec3> rests = RestPositions(bones);
    for (const BodyPart& part : parts) {
        const int bone = BoneIndex(bones, part.bone);
        if (bone < 0) {
            KorvEngine::Log::Error("Art/Body: the part '{}' hangs on '{}', which is no bone of the rig; it is left out",
                                   part.name, part.bone);
            continue;
        }
        builder.Add(Placed(part, rests[static_cast<size_t>(bone)]), look, bone,
                    BoneIndex(bones, bones[static_cast<size_t>(bone)].parent), detail);
    }
    std::vector<glm::mat4> bindPoses;
    // A rest pose without rotation is undone by a plain shift back. Every bone gets a bind pose,
    // even one that carries no part, so the indices in the weights stay aligned.
    for (const glm::vec3& rest : rests) bindPoses.push_back(glm::translate(glm::mat4(1.0f), -rest));
    Mesh mesh(std::move(vertices), std::move(indices));
    mesh.SetSkin(std::move(weights), std::move(bindPoses));
    return mesh;
}

}  // namespace KorvArt
