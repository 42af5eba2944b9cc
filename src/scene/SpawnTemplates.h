#pragma once

#include "core/KorvEnums.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace KorvProject {

// The templates the two spawners of a mission hold, in the order of the mission table's
// poolIndex column: a character row (type 0) picks one of the opponent wave's characters, a
// water patch row (type 1) one of the obstruction spawner's patches. The config check and the
// spawners read the same lists, so a poolIndex the data uses always names a template the scene
// builds.
class SpawnTemplates {
public:
    // poolIndex of the defender in a character row.
    static constexpr int32_t kDefender = 0;
    // poolIndex of the referee in a character row.
    static constexpr int32_t kReferee = 1;
    // poolIndex of the water patch in a water patch row.
    static constexpr int32_t kWaterPatch = 0;

    // The scene-value objects whose poolItems list gives each spawner's template order (the
    // lists below are the templates the scene can build, and the order when none is given).
    static constexpr std::string_view kCharacterSpawner = "TeamB";
    static constexpr std::string_view kObstructionSpawner = "Obstructions";

    // The opponent wave's character templates, by poolIndex.
    static constexpr std::array<std::string_view, 2> kCharacters = {"Defender", "Referee"};
    // The obstruction spawner's templates, by poolIndex.
    static constexpr std::array<std::string_view, 1> kObstructions = {"WaterPatch"};

    // The templates a row of this kind chooses from.
    static constexpr std::span<const std::string_view> For(EnemyType type) {
        return type == EnemyType::Obstruction ? std::span<const std::string_view>(kObstructions)
                                              : std::span<const std::string_view>(kCharacters);
    }

    // The template a row of this kind names with its poolIndex; empty when there is none.
    static constexpr std::string_view Named(EnemyType type, int32_t poolIndex) {
        const std::span<const std::string_view> templates = For(type);
        if (poolIndex < 0 || static_cast<std::size_t>(poolIndex) >= templates.size()) return {};
        return templates[static_cast<std::size_t>(poolIndex)];
    }
};

static_assert(SpawnTemplates::Named(EnemyType::Enemy, SpawnTemplates::kDefender) == "Defender");
static_assert(SpawnTemplates::Named(EnemyType::Enemy, SpawnTemplates::kReferee) == "Referee");
static_assert(SpawnTemplates::Named(EnemyType::Obstruction, SpawnTemplates::kWaterPatch) == "WaterPatch");

}  // namespace KorvProject
