/*
 * Prepares the loaded rows and draws mission numbers without repeats. After a load, the row fields
 * are derived before the lists are built, because the lists group missions by the derived
 * missionType. Each difficulty has a master list and a bag: a draw removes a number from the bag,
 * and an empty bag is refilled from its master.
 */
#include "config/ConfigMission.h"

#include "config/ConfigManager.h"
#include "platform/core/Random.h"

#include <set>
#include <utility>

namespace KorvProject {

std::vector<const ConfigMissionRecord*> ConfigMission::GetConfigMissionByMission(int32_t mission) const {
    std::vector<const ConfigMissionRecord*> rows;
    for (const ConfigMissionRecord& record : *this) {
        if (record.mission == mission) rows.push_back(&record);
    }
    return rows;
}

int32_t ConfigMission::GetRandomMission(MissionType type) {
    return GetRandomMission(type, ConfigManager::instance().random());
}

int32_t ConfigMission::GetRandomMission(MissionType type, KorvEngine::Random& random) {
    std::vector<int32_t>* bag = DrawBag(type);
    if (bag == nullptr) return 0;
    // With missions 1, 2 and 3, the fourth draw finds the bag empty and refills it, so it may
    // repeat the third.
    if (bag->empty()) *bag = *MasterList(type);
    // Still empty after the refill means the difficulty has no missions; the range below would
    // otherwise end at -1.
    if (bag->empty()) return 0;
    const int32_t position = random.RangeInclusive(0, static_cast<int32_t>(bag->size()) - 1);
    const int32_t drawn = (*bag)[static_cast<std::size_t>(position)];
    bag->erase(bag->begin() + position);
    return drawn;
}

void ConfigMission::OnDataLoaded() {
    RebuildIndexField<int32_t>("iD");
    DeriveRowFields();
    RebuildMasterLists();
}

void ConfigMission::DeriveRowFields() {
    for (ConfigMissionRecord& record : EditRecords()) {
        record.PositionSpawn = glm::vec3(record.pX, record.pY, record.pZ);
        // A type other than 0 or 1 leaves enemyType as it was, and so does mType outside -1 to 2
        // for missionType.
        if (record.type == 0 || record.type == 1) record.enemyType = static_cast<EnemyType>(record.type);
        if (record.mType >= -1 && record.mType <= 2) record.missionType = static_cast<MissionType>(record.mType);
    }
}

// Each difficulty's distinct mission numbers in order of first appearance; the bags refilled.
void ConfigMission::RebuildMasterLists() {
    _missionEasy.clear();
    _missionNormal.clear();
    _missionHard.clear();
    std::set<std::pair<MissionType, int32_t>> listed;
    for (const ConfigMissionRecord& record : *this) {
        std::vector<int32_t>* list = MasterList(record.missionType);
        // A mission may span several rows; emplace succeeds only for the first row of each type
        // and number pair, so the number is listed once.
        if (list != nullptr && listed.emplace(record.missionType, record.mission).second) {
            list->push_back(record.mission);
        }
    }
    _tempEasy = _missionEasy;
    _tempNormal = _missionNormal;
    _tempHard = _missionHard;
}

std::vector<int32_t>* ConfigMission::MasterList(MissionType type) {
    switch (type) {
        case MissionType::Easy: return &_missionEasy;
        case MissionType::Normal: return &_missionNormal;
        case MissionType::Hard: return &_missionHard;
        default: return nullptr;
    }
}

std::vector<int32_t>* ConfigMission::DrawBag(MissionType type) {
    switch (type) {
        case MissionType::Easy: return &_tempEasy;
        case MissionType::Normal: return &_tempNormal;
        case MissionType::Hard: return &_tempHard;
        default: return nullptr;
    }
}

}  // namespace KorvProject
