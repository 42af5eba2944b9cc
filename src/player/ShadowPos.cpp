/*
 * Places the shadow under its caster on every update, copying x and z but holding the height at
 * Ground.
 */
#include "player/ShadowPos.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>

namespace KorvProject {

void ShadowPos::Update(float /*dt*/) { FollowOnGround(); }

void ShadowPos::FollowOnGround() const {
    if (moveObj == nullptr || ShadowObj == nullptr) return;
    const glm::vec3 caster = moveObj->transform().position();
    // With StartScale 2 and the caster at height 0.25, this gives 1.5.
    const float flat = FlatScale(StartScale, caster.y);
    KorvEngine::Transform& shadow = ShadowObj->transform();
    shadow.SetPosition({caster.x, Ground, caster.z});
    shadow.SetLocalScale({flat, moveObj->transform().localScale().y, flat});
}

}  // namespace KorvProject
