/*
 * Fills six table slots from fixed resource paths and answers look-ups that must not stop the
 * game. Init and Status pair each slot with the same position in kResourcePaths, so the order must
 * agree in both. FindBoost and FindScore turn a missing table or a thrown look-up into an empty
 * answer, and a shared set of keys keeps each such failure to one log line until UnLoad clears it.
 */
#include "config/ConfigManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace KorvProject {
namespace {

std::vector<std::string> PathOf(std::string_view resourcePath) { return {std::string(resourcePath)}; }

}  // namespace

void ConfigManager::Init() {
    LoadDataConfig(_configMission, PathOf(kResourcePaths[0]));
    LoadDataConfig(_configLevelCup, PathOf(kResourcePaths[1]));
    LoadDataConfig(_configEff, PathOf(kResourcePaths[2]));
    LoadDataConfig(_configScoreDefine, PathOf(kResourcePaths[3]));
    LoadDataConfig(_configTeam, PathOf(kResourcePaths[4]));
    LoadDataConfig(_configBoost, PathOf(kResourcePaths[5]));
}

void ConfigManager::UnLoad() {
    _configMission.reset();
    _configLevelCup.reset();
    _configEff.reset();
    _configScoreDefine.reset();
    _configTeam.reset();
    _configBoost.reset();
    // Forgotten with the tables, so a failure that persists after Reload is logged again.
    _failedLookUps.clear();
}

// An empty table builds no index, so its index look-up throws: the answer is then nothing.
const BoostConfig* ConfigManager::FindBoost(ItemType kind) {
    const int32_t id = static_cast<int32_t>(kind);
    if (_configBoost == nullptr) {
        ReportFailedLookUp("ConfigBoost", id, "the table is not loaded");
        return nullptr;
    }
    try {
        return _configBoost->GetConfigById(id);
    } catch (const std::exception& error) {
        ReportFailedLookUp("ConfigBoost", id, error.what());
        return nullptr;
    }
}

std::optional<int32_t> ConfigManager::FindScore(int32_t id) {
    if (_configScoreDefine == nullptr) {
        ReportFailedLookUp("ConfigScoreDefine", id, "the table is not loaded");
        return std::nullopt;
    }
    try {
        // Tested first so that an id without a row gives nothing instead of whatever GetScoreById
        // answers for it; such an id is not logged.
        if (_configScoreDefine->FindRecordByIndex<int32_t>("id", id) == nullptr) return std::nullopt;
        return _configScoreDefine->GetScoreById(id);
    } catch (const std::exception& error) {
        ReportFailedLookUp("ConfigScoreDefine", id, error.what());
        return std::nullopt;
    }
}

void ConfigManager::ReportFailedLookUp(std::string_view table, int32_t id, std::string_view why) {
    // Table and id together make the key, so ConfigBoost 3 and ConfigScoreDefine 3 are reported
    // separately.
    std::string key = fmt::format("{} {}", table, id);
    if (_failedLookUps.contains(key)) return;
    KorvEngine::Log::Error("{} cannot answer for id {} ({}): the game goes on without it", table, id, why);
    _failedLookUps.insert(std::move(key));
}

void ConfigManager::Reload() {
    // The slots must be emptied first, since Init leaves a filled slot alone, even one whose load
    // failed.
    UnLoad();
    Init();
}

std::vector<ConfigManager::SlotStatus> ConfigManager::Status() const {
    return {StatusOf(_configMission, kResourcePaths[0]),     StatusOf(_configLevelCup, kResourcePaths[1]),
            StatusOf(_configEff, kResourcePaths[2]),         StatusOf(_configScoreDefine, kResourcePaths[3]),
            StatusOf(_configTeam, kResourcePaths[4]),        StatusOf(_configBoost, kResourcePaths[5])};
}

bool ConfigManager::AllLoaded() const {
    for (const SlotStatus& slot : Status()) {
        if (!slot.loaded) return false;
    }
    return true;
}

KorvEngine::Random& ConfigManager::random() {
    KorvEngine::Scene* scene = KorvEngine::Scene::Current();
    // Chosen anew on each call, so the generator can differ between two draws when the current
    // scene changes.
    return scene != nullptr ? scene->random() : _ownRandom;
}

void ConfigManager::ReportLoad(const std::string& name, const std::optional<std::string>& error) {
    if (error) {
        KorvEngine::Log::Error("Load Config [{0}] Error = {1}", name, *error);
    } else {
        KorvEngine::Log::Info("Config [{0}] loaded", name);
    }
}

template <typename TConfigTable>
ConfigManager::SlotStatus ConfigManager::StatusOf(const std::unique_ptr<TConfigTable>& table,
                                                  std::string_view resourcePath) {
    SlotStatus status;
    // An empty slot has no table to ask, so the type supplies the name.
    status.name = table ? table->GetName() : KorvEngine::TypeName<TConfigTable>();
    status.resourcePath = std::string(resourcePath);
    status.filled = table != nullptr;
    status.loaded = table && table->isLoaded();
    status.count = table ? table->count() : 0;
    return status;
}

}  // namespace KorvProject
