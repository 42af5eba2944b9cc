#pragma once

#include "config/ConfigMissionRecord.h"
#include "config/VellConfigDataTable.h"
#include "core/KorvEnums.h"

#include <cstdint>
#include <vector>

namespace KorvEngine {
class Random;
}

namespace KorvProject {

// The missions: the opponents and water patches of every attack, grouped by mission number,
// and a draw without repetition of the mission numbers of each difficulty.
class ConfigMission : public VellFramework::VellConfigDataTable<ConfigMissionRecord> {
public:
    // Every row of one mission, in file order; empty when there is none. The pointers stay
    // valid until the table is loaded again.
    std::vector<const ConfigMissionRecord*> GetConfigMissionByMission(int32_t mission) const;
    // Draws a mission number of a difficulty (Easy, Normal, Hard) so that every mission of it
    // comes once before any comes again; 0 for any other type or when it has no mission. Uses
    // ConfigManager's generator (the playing scene's seeded one when a scene exists).
    int32_t GetRandomMission(MissionType type);
    // The same draw with the given generator.
    int32_t GetRandomMission(MissionType type, KorvEngine::Random& random);

    // The distinct mission numbers of each difficulty, in order of first appearance.
    const std::vector<int32_t>& missionEasy() const { return _missionEasy; }
    const std::vector<int32_t>& missionNormal() const { return _missionNormal; }
    const std::vector<int32_t>& missionHard() const { return _missionHard; }
    // The mission numbers of each difficulty not drawn yet.
    const std::vector<int32_t>& tempEasy() const { return _tempEasy; }
    const std::vector<int32_t>& tempNormal() const { return _tempNormal; }
    const std::vector<int32_t>& tempHard() const { return _tempHard; }

protected:
    void OnDataLoaded() override;

private:
    void DeriveRowFields();
    void RebuildMasterLists();
    std::vector<int32_t>* MasterList(MissionType type);
    std::vector<int32_t>* DrawBag(MissionType type);

    std::vector<int32_t> _missionEasy;
    std::vector<int32_t> _missionNormal;
    std::vector<int32_t> _missionHard;
    std::vector<int32_t> _tempEasy;
    std::vector<int32_t> _tempNormal;
    std::vector<int32_t> _tempHard;
};

}  // namespace KorvProject
