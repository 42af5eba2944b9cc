#pragma once

#include "core/IData.h"
#include "core/KorvEnums.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace KorvProject {

// The player's saved profile: country, music and sound switches, tutorial flag, best score and
// the scarce collectable kind. GameManager holds one for the whole run; ProfileStorage reads it
// from and writes it to the settings store. Fields start at their first-launch values.
class UserData : public IData {
public:
    // The profile as a JSON object with the seven saved values (achievements left out).
    nlohmann::json ToJsonClass() const override;
    // Takes the saved values from a JSON object made by ToJsonClass; the best score it then holds
    // becomes the result screen's previous best (bestScoreOld). A key that is missing or holds
    // the wrong kind of value keeps the field as it was (one error line each); a node that is no
    // object changes nothing.
    void ToThis(const nlohmann::json& userNode) override;

    std::string countryCode;      // the player's country code, "" until known
    std::string countryState;     // the part of the country (used for "GB"), "" until known
    bool isEnableMusic = true;    // background music on
    bool isEnableSound = true;    // sound effects on
    bool isTutorialDone = false;  // the tutorial has been completed; until then every step is mission 0
    int bestScore = 0;            // best match score
    int indexNotEnough = -1;      // an IndexItemNotEnough value: the scarce collectable kind; -1 until drawn
    // Cup levels reached in this run; filled by GameManager, never saved.
    std::map<LevelCup, int> achievementData;

private:
    static void ReadText(const nlohmann::json& node, const char* key, std::string& field);
    static void ReadBool(const nlohmann::json& node, const char* key, bool& field);
    static void ReadInt(const nlohmann::json& node, const char* key, int& field);
};

}  // namespace KorvProject
