#pragma once

#include "config/ConfigField.h"
#include "core/KorvEnums.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace KorvProject {

// One row of the mission table: one character or one water patch of one mission (attack).
struct ConfigMissionRecord {
    int32_t iD = 0;            // row key
    int32_t mission = 0;       // mission number; rows with the same number form one mission
    int32_t mType = 0;         // the mission's difficulty, a MissionType value
    int32_t type = 0;          // what the row spawns, an EnemyType value
    int32_t poolIndex = 0;     // index of the template in the spawner's list of templates
    float speed = 0.0f;        // the character's run speed
    float pX = 0.0f;           // spawn position, sideways (world units)
    float pY = 0.0f;           // spawn position, height
    float pZ = 0.0f;           // spawn position, along the pitch
    float rangeAttack = 0.0f;  // the character's attack range
    float rangeSlide = 0.0f;   // its slide range
    float speedSlide = 0.0f;   // its slide speed
    float alphaZSlide = 0.0f;  // its slide target offset along the pitch
    glm::vec3 PositionSpawn{0.0f};               // computed: (pX, pY, pZ)
    EnemyType enemyType = EnemyType::Enemy;      // computed: from type
    MissionType missionType = MissionType::Easy; // computed: from mType

    // Lines starting with this are comments in the mission table.
    static constexpr std::string_view commentMarker = "//";

    // The fields in file order; computed ones have no column.
    static std::span<const VellFramework::ConfigField<ConfigMissionRecord>> Fields() {
        using namespace VellFramework;
        using R = ConfigMissionRecord;
        static constexpr ConfigField<R> fields[] = {
            Column<&R::iD>("iD"),
            Column<&R::mission>("mission"),
            Column<&R::mType>("mType"),
            Column<&R::type>("type"),
            Column<&R::poolIndex>("poolIndex"),
            Column<&R::speed>("speed"),
            Column<&R::pX>("pX"),
            Column<&R::pY>("pY"),
            Column<&R::pZ>("pZ"),
            Column<&R::rangeAttack>("rangeAttack"),
            Column<&R::rangeSlide>("rangeSlide"),
            Column<&R::speedSlide>("speedSlide"),
            Column<&R::alphaZSlide>("alphaZSlide"),
            Computed<&R::PositionSpawn>("PositionSpawn"),
            Computed<&R::enemyType>("enemyType"),
            Computed<&R::missionType>("missionType"),
        };
        return fields;
    }
};

}  // namespace KorvProject
