/*
 * Turns the profile into a JSON object and back. Both directions use the same seven keys, so a
 * renamed key has to change in both. Reading goes through three helpers that check a value's type
 * before they assign it, which lets one bad entry fail alone while the others still load.
 */
#include "core/UserData.h"

#include "platform/core/Log.h"
#include "screens/ResultViewController.h"

#include <cstdint>

namespace KorvProject {

nlohmann::json UserData::ToJsonClass() const {
    nlohmann::json node = nlohmann::json::object();
    node["countryCode"] = countryCode;
    node["countryState"] = countryState;
    node["isEnableMusic"] = isEnableMusic;
    node["isEnableSound"] = isEnableSound;
    node["isTutorialDone"] = isTutorialDone;
    node["bestScore"] = bestScore;
    node["indexNotEnough"] = indexNotEnough;
    return node;
}

void UserData::ToThis(const nlohmann::json& userNode) {
    KorvEngine::Log::Info("userNode {}", userNode.dump());
    if (!userNode.is_object()) {
        KorvEngine::Log::Error("The profile is not a JSON object; it is left as it was");
        return;
    }
    ReadText(userNode, "countryCode", countryCode);
    ReadText(userNode, "countryState", countryState);
    ReadBool(userNode, "isEnableMusic", isEnableMusic);
    ReadBool(userNode, "isEnableSound", isEnableSound);
    ReadBool(userNode, "isTutorialDone", isTutorialDone);
    ReadInt(userNode, "bestScore", bestScore);
    ReadInt(userNode, "indexNotEnough", indexNotEnough);
    // Has to follow the read of bestScore. When that key was missing or bad, the score already
    // held is what gets copied.
    ResultViewController::bestScoreOld = bestScore;
}

void UserData::ReadText(const nlohmann::json& node, const char* key, std::string& field) {
    const auto found = node.find(key);
    if (found != node.end() && found->is_string()) {
        field = found->get<std::string>();
        return;
    }
    KorvEngine::Log::Error("The profile has no text \"{}\"; it keeps \"{}\"", key, field);
}

// Only a JSON true or false counts; 1 or "true" is refused and the field stays.
void UserData::ReadBool(const nlohmann::json& node, const char* key, bool& field) {
    const auto found = node.find(key);
    if (found != node.end() && found->is_boolean()) {
        field = found->get<bool>();
        return;
    }
    KorvEngine::Log::Error("The profile has no true/false \"{}\"; it keeps {}", key, field);
}

void UserData::ReadInt(const nlohmann::json& node, const char* key, int& field) {
    const auto found = node.find(key);
    if (found != node.end() && found->is_number_integer()) {
        // The JSON library keeps parsed non-negative numbers as unsigned and negative ones as
        // signed, so each is compared in its own type before narrowing. 2147483647 fits;
        // 3000000000 does not and leaves the field alone. A value such as 12.0 is a float and
        // never gets here.
        const bool fits = found->is_number_unsigned() ? found->get<uint64_t>() <= uint64_t{INT32_MAX}
                                                      : (found->get<int64_t>() >= INT32_MIN &&
                                                         found->get<int64_t>() <= INT32_MAX);
        if (fits) {
            field = static_cast<int>(found->get<int64_t>());
            return;
        }
    }
    KorvEngine::Log::Error("The profile has no whole number \"{}\"; it keeps {}", key, field);
}

}  // namespace KorvProject
