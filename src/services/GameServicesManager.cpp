/*
 * Turns games-service calls into log lines: operations describe themselves to LogNotAvailable, and
 * the event handlers log under their own names what they are told, a few arguments left out. The
 * only state is _settings, which Configure replaces and the identifier lookups read. No operation
 * calls a handler, so a caller that starts one gets no success or failure event back.
 */
#include "services/GameServicesManager.h"

#include "platform/core/Log.h"

namespace KorvProject {

using KorvEngine::Log;

namespace {

// Gives flags a capital letter in the log, where fmt would print "true" or "false".
std::string_view FlagText(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

void GameServicesManager::Configure(const GamesServiceSettings& settings) {
    _settings = settings;
}

const std::string& GameServicesManager::AchievementId(LevelCup level) const {
    // The method returns a reference, so the empty result has to outlive the call.
    static const std::string none;
    const auto index = static_cast<size_t>(level);
    // The level's numeric value is the index into achievementIds, so the order of the configured
    // identifiers must follow LevelCup. With six identifiers, value 5 gives the last one and value
    // 6 the empty string.
    if (level < LevelCup::FirstStart || index >= _settings.achievementIds.size()) return none;
    return _settings.achievementIds[index];
}

void GameServicesManager::Authenticate() {
    // Nothing is recorded, so IsSignedIn still answers false afterwards.
    LogNotAvailable("Sign-in");
}

void GameServicesManager::SignOut() {
    LogNotAvailable("Sign-out");
}

bool GameServicesManager::IsSignedIn() const {
    // A constant, so callers that branch on it take their signed-out path.
    return false;
}

void GameServicesManager::ShowLeaderBoard() {
    LogNotAvailable(fmt::format("Leaderboard {}", _settings.leaderboardId));
}

void GameServicesManager::SubmitScore(int score) {
    // Score 120 with leaderboard id "best" logs "Score 120 for leaderboard best: no games service
    // on this device, nothing done". The score is not kept.
    LogNotAvailable(fmt::format("Score {} for leaderboard {}", score, _settings.leaderboardId));
}

void GameServicesManager::UnlockAchievement(const std::string& id) {
    // The identifier is logged as given and is not compared with the configured ones.
    LogNotAvailable(fmt::format("Achievement {}", id));
}

void GameServicesManager::ShowAchievement() {
    LogNotAvailable("Achievements list");
}

void GameServicesManager::LoadCloundData() {
    LogNotAvailable("Cloud save load");
}

void GameServicesManager::SetCloudData(const std::string& key, const std::string& data) {
    (void)data;
    // The data is neither stored nor logged, so GetCloudData returns an empty string for this key
    // afterwards.
    LogNotAvailable(fmt::format("Cloud save entry {}", key));
}

void GameServicesManager::UpdateCloudData() {
    LogNotAvailable("Cloud save upload");
}

std::string GameServicesManager::GetCloudData(const std::string& key) const {
    // Writes the same text as SetCloudData, so the log alone does not tell a read from a write.
    LogNotAvailable(fmt::format("Cloud save entry {}", key));
    // Callers cannot tell this from an entry whose stored text is empty.
    return {};
}

void GameServicesManager::DeleteCloudData(const std::string& key) {
    LogNotAvailable(fmt::format("Cloud save entry {} deletion", key));
}

void GameServicesManager::ClearCloudData() {
    LogNotAvailable("Cloud save clearing");
}

void GameServicesManager::ShareDialog() {
    LogNotAvailable("Sharing");
}

void GameServicesManager::authenticationSucceededEvent(std::string_view param) {
    // Like the other handlers, this one uses its string_view only during the call, so the sender's
    // buffer need not live longer.
    Log::Info("authenticationSucceededEvent: {}", param);
}

void GameServicesManager::authenticationFailedEvent(std::string_view error) {
    Log::Info("authenticationFailedEvent: {}", error);
}

void GameServicesManager::profileImageLoadedAtPathEvent(std::string_view path) {
    Log::Info("profileImageLoadedAtPathEvent: {}", path);
}

void GameServicesManager::finishedSharingEvent(std::string_view errorOrNull) {
    // One handler covers success and failure: the text is printed as it comes, and an empty one
    // leaves nothing after the colon.
    Log::Info("finishedSharingEvent. errorOrNull param: {}", errorOrNull);
}

void GameServicesManager::userSignedOutEvent() {
    Log::Info("userSignedOutEvent");
}

void GameServicesManager::reloadDataForKeyFailedEvent(std::string_view error) {
    Log::Info("reloadDataForKeyFailedEvent: {}", error);
}

void GameServicesManager::reloadDataForKeySucceededEvent(std::string_view param) {
    Log::Info("reloadDataForKeySucceededEvent: {}", param);
}

void GameServicesManager::loadCloudDataForKeyFailedEvent(std::string_view error) {
    Log::Info("loadCloudDataForKeyFailedEvent: {}", error);
}

void GameServicesManager::loadCloudDataForKeySucceededEvent(std::string_view key, std::string_view data) {
    (void)key;  // the key is not logged
    // The whole entry is written to the log, so a large save makes a long line.
    Log::Info("loadCloudDataForKeySucceededEvent:{}", data);
}

void GameServicesManager::updateCloudDataForKeyFailedEvent(std::string_view error) {
    Log::Info("updateCloudDataForKeyFailedEvent: {}", error);
}

void GameServicesManager::updateCloudDataForKeySucceededEvent(std::string_view key, std::string_view data) {
    (void)key;
    // As with loading, the data is logged and the key is dropped, so the line does not show which
    // entry was updated.
    Log::Info("updateCloudDataForKeySucceededEvent: {}", data);
}

void GameServicesManager::clearCloudDataForKeyFailedEvent(std::string_view error) {
    Log::Info("clearCloudDataForKeyFailedEvent: {}", error);
}

void GameServicesManager::clearCloudDataForKeySucceededEvent(std::string_view param) {
    Log::Info("clearCloudDataForKeySucceededEvent: {}", param);
}

void GameServicesManager::deleteCloudDataForKeyFailedEvent(std::string_view error) {
    Log::Info("deleteCloudDataForKeyFailedEvent: {}", error);
}

void GameServicesManager::deleteCloudDataForKeySucceededEvent(std::string_view param) {
    Log::Info("deleteCloudDataForKeySucceededEvent: {}", param);
}

void GameServicesManager::unlockAchievementFailedEvent(std::string_view achievementId, std::string_view error) {
    Log::Info("unlockAchievementFailedEvent. achievementId: {}, error: {}", achievementId, error);
}

void GameServicesManager::unlockAchievementSucceededEvent(std::string_view achievementId, bool newlyUnlocked) {
    // The flag goes through FlagText, so a first unlock ends the line with "newlyUnlocked: True".
    Log::Info("unlockAchievementSucceededEvent. achievementId: {}, newlyUnlocked: {}", achievementId,
              FlagText(newlyUnlocked));
}

void GameServicesManager::incrementAchievementFailedEvent(std::string_view achievementId, std::string_view error) {
    Log::Info("incrementAchievementFailedEvent. achievementId: {}, error: {}", achievementId, error);
}

void GameServicesManager::incrementAchievementSucceededEvent(std::string_view achievementId, bool newlyUnlocked) {
    Log::Info("incrementAchievementSucceededEvent. achievementId: {}, newlyUnlocked: {}", achievementId,
              FlagText(newlyUnlocked));
}

void GameServicesManager::revealAchievementFailedEvent(std::string_view achievementId, std::string_view error) {
    Log::Info("revealAchievementFailedEvent. achievementId: {}, error: {}", achievementId, error);
}

void GameServicesManager::revealAchievementSucceededEvent(std::string_view achievementId) {
    Log::Info("revealAchievementSucceededEvent: {}", achievementId);
}

void GameServicesManager::submitScoreFailedEvent(std::string_view leaderboardId, std::string_view error) {
    Log::Info("submitScoreFailedEvent. leaderboardId: {}, error: {}", leaderboardId, error);
}

void GameServicesManager::submitScoreSucceededEvent(std::string_view leaderboardId, std::string_view scoreReport) {
    (void)leaderboardId;
    (void)scoreReport;
    // Both arguments are dropped, so the log shows that a score went through but not on which
    // leaderboard; the failure handler does name it.
    Log::Info("submitScoreSucceededEvent");
}

void GameServicesManager::loadScoresFailedEvent(std::string_view leaderboardId, std::string_view error) {
    Log::Info("loadScoresFailedEvent. leaderboardId: {}, error: {}", leaderboardId, error);
}

// Puts what at the start of the line, so callers pass a short noun phrase such as "Sign-in".
// Passing a temporary from fmt::format works because it lives until the call returns and the view
// is not kept. Being static, it can also be called from the const GetCloudData.
void GameServicesManager::LogNotAvailable(std::string_view what) {
    Log::Info("{}: no games service on this device, nothing done", what);
}

}  // namespace KorvProject
