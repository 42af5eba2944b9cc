#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "services/ServicesConfig.h"

#include <string>
#include <string_view>

namespace KorvProject {

// The game's games-service wrapper (sign-in, leaderboard, achievements, cloud data). There is
// no games service on this platform: every operation only writes one log line, and the player
// is never signed in.
class GameServicesManager : public KorvEngine::Component {
public:
    // Takes the leaderboard and achievement identifiers.
    void Configure(const GamesServiceSettings& settings);
    // The leaderboard the best score goes to.
    const std::string& LeaderboardId() const { return _settings.leaderboardId; }
    // The achievement of a cup level ("" for a value that is no level).
    const std::string& AchievementId(LevelCup level) const;

    // Signs the player in to the games service.
    void Authenticate();
    // Signs the player out.
    void SignOut();
    // Whether the player is signed in (never, without a games service).
    bool IsSignedIn() const;
    // Opens the leaderboard.
    void ShowLeaderBoard();
    // Sends a best score to the leaderboard.
    void SubmitScore(int score);
    // Unlocks an achievement by its identifier.
    void UnlockAchievement(const std::string& id);
    // Opens the achievements list.
    void ShowAchievement();
    // Fetches the cloud save.
    void LoadCloundData();
    // Writes one entry of the cloud save.
    void SetCloudData(const std::string& key, const std::string& data);
    // Sends the cloud save.
    void UpdateCloudData();
    // One entry of the cloud save ("" without a games service).
    std::string GetCloudData(const std::string& key) const;
    // Deletes one entry of the cloud save.
    void DeleteCloudData(const std::string& key);
    // Clears the cloud save.
    void ClearCloudData();
    // Opens the share dialog.
    void ShareDialog();

    // Answers of a games service; nothing subscribes them yet, each writes one log line.
    void authenticationSucceededEvent(std::string_view param);
    void authenticationFailedEvent(std::string_view error);
    void profileImageLoadedAtPathEvent(std::string_view path);
    void finishedSharingEvent(std::string_view errorOrNull);
    void userSignedOutEvent();
    void reloadDataForKeyFailedEvent(std::string_view error);
    void reloadDataForKeySucceededEvent(std::string_view param);
    void loadCloudDataForKeyFailedEvent(std::string_view error);
    void loadCloudDataForKeySucceededEvent(std::string_view key, std::string_view data);
    void updateCloudDataForKeyFailedEvent(std::string_view error);
    void updateCloudDataForKeySucceededEvent(std::string_view key, std::string_view data);
    void clearCloudDataForKeyFailedEvent(std::string_view error);
    void clearCloudDataForKeySucceededEvent(std::string_view param);
    void deleteCloudDataForKeyFailedEvent(std::string_view error);
    void deleteCloudDataForKeySucceededEvent(std::string_view param);
    void unlockAchievementFailedEvent(std::string_view achievementId, std::string_view error);
    void unlockAchievementSucceededEvent(std::string_view achievementId, bool newlyUnlocked);
    void incrementAchievementFailedEvent(std::string_view achievementId, std::string_view error);
    void incrementAchievementSucceededEvent(std::string_view achievementId, bool newlyUnlocked);
    void revealAchievementFailedEvent(std::string_view achievementId, std::string_view error);
    void revealAchievementSucceededEvent(std::string_view achievementId);
    void submitScoreFailedEvent(std::string_view leaderboardId, std::string_view error);
    void submitScoreSucceededEvent(std::string_view leaderboardId, std::string_view scoreReport);
    void loadScoresFailedEvent(std::string_view leaderboardId, std::string_view error);

private:
    static void LogNotAvailable(std::string_view what);

    GamesServiceSettings _settings;
};

}  // namespace KorvProject
