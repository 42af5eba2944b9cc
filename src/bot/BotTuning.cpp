/*
 * Fills the bot's tuning from a JSON file on top of the defaults written in the struct. One table
 * ties each key to its member, and both the reading and the list of keys walk it, so they can't
 * disagree. Reading is all or nothing: a bad value leaves the defaults untouched, and the reason
 * travels in the problem text, which Load turns into one log line.
 */
#include "bot/BotTuning.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace KorvProject {
namespace {

using Field = std::pair<const char*, float BotTuning::*>;

// A member that is missing from this table can't be set from the file and isn't listed by Keys. A
// key in the file that is missing here is passed over in silence.
constexpr Field kFields[] = {
    {"lookAhead", &BotTuning::lookAhead},
    {"lookStep", &BotTuning::lookStep},
    {"runSpeed", &BotTuning::runSpeed},
    {"laneSpeed", &BotTuning::laneSpeed},
    {"swipeLatency", &BotTuning::swipeLatency},
    {"sensorAhead", &BotTuning::sensorAhead},
    {"sensorHalfWidth", &BotTuning::sensorHalfWidth},
    {"sensorHalfDepth", &BotTuning::sensorHalfDepth},
    {"bodyRadius", &BotTuning::bodyRadius},
    {"waterHalfWidth", &BotTuning::waterHalfWidth},
    {"waterHalfDepth", &BotTuning::waterHalfDepth},
    {"safetyMargin", &BotTuning::safetyMargin},
    {"chaseRange", &BotTuning::chaseRange},
    {"chaseSpeed", &BotTuning::chaseSpeed},
    {"slideRange", &BotTuning::slideRange},
    {"slideSpeedRatio", &BotTuning::slideSpeedRatio},
    {"aimAhead", &BotTuning::aimAhead},
    {"slideSeenRatio", &BotTuning::slideSeenRatio},
    {"reactChanceAtZero", &BotTuning::reactChanceAtZero},
    {"reactChanceAtOne", &BotTuning::reactChanceAtOne},
    {"reactDelayAtZero", &BotTuning::reactDelayAtZero},
    {"reactDelayAtOne", &BotTuning::reactDelayAtOne},
    {"nearMissSkill", &BotTuning::nearMissSkill},
    {"kickWaitAtZero", &BotTuning::kickWaitAtZero},
    {"kickWaitAtOne", &BotTuning::kickWaitAtOne},
    {"aimErrorAtZero", &BotTuning::aimErrorAtZero},
    {"aimErrorAtOne", &BotTuning::aimErrorAtOne},
    {"postMargin", &BotTuning::postMargin},
    {"topRowChance", &BotTuning::topRowChance},
    {"dragSeconds", &BotTuning::dragSeconds},
    {"bowChance", &BotTuning::bowChance},
    {"bowCanvas", &BotTuning::bowCanvas},
    {"kickRetrySeconds", &BotTuning::kickRetrySeconds},
    {"menuWait", &BotTuning::menuWait},
    {"shopWait", &BotTuning::shopWait},
    {"boostChance", &BotTuning::boostChance},
    {"resultWait", &BotTuning::resultWait},
    {"noticeWait", &BotTuning::noticeWait},
    {"advertCloseWait", &BotTuning::advertCloseWait},
    {"hintWait", &BotTuning::hintWait},
    {"skipStepChance", &BotTuning::skipStepChance},
    {"skipStepWait", &BotTuning::skipStepWait},
};

// Reads the values of the parsed file into the tuning; false with `problem` at the first bad one.
bool ReadValues(const nlohmann::json& root, BotTuning& tuning, std::string& problem) {
    if (!root.is_object()) {
        problem = "it is not one JSON object";
        return false;
    }
    // Values go into a copy first, so a bad one halfway through doesn't leave the tuning half
    // changed.
    BotTuning read = tuning;
    // Goes in the table's order, so with two bad values the one named is the earlier in the table,
    // not in the file.
    for (const auto& [key, member] : kFields) {
        const auto found = root.find(key);
        if (found == root.end()) continue;
        if (!found->is_number()) {
            problem = std::string(key) + " is not a number";
            return false;
        }
        read.*member = found->get<float>();
    }
    tuning = read;
    return true;
}

}  // namespace

BotTuning BotTuning::Load(const std::filesystem::path& file, std::string& problem) {
    BotTuning tuning;
    problem.clear();
    const std::optional<std::string> text = KorvEngine::Resources::ReadFile(file, problem);
    if (text) {
        // The false turns exceptions off: broken text comes back as a discarded value, tested
        // next.
        const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_discarded()) {
            problem = "it is not valid JSON";
        } else {
            // The returned bool isn't needed, because a failure has put its reason into the
            // problem text, which decides below whether to log.
            ReadValues(root, tuning, problem);
        }
    }
    if (!problem.empty()) {
        KorvEngine::Log::Error("Bot tuning {}: {}; the bot plays with its default tuning", file.string(), problem);
    }
    return tuning;
}

// The views point at the table's string literals, which live as long as the program, so callers
// may keep them.
std::vector<std::string_view> BotTuning::Keys() {
    std::vector<std::string_view> keys;
    for (const auto& [key, member] : kFields) keys.push_back(key);
    return keys;
}

// The reason for a failure is dropped here, as Load has already logged it.
BotTuning BotTuning::LoadShipped() {
    std::string problem;
    return Load(KorvEngine::Resources::Resolve("Bot/Bot", ".json"), problem);
}

}  // namespace KorvProject
