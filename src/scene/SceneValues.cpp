#include "scene/SceneValues.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace KorvProject {

using KorvEngine::Log;

// Reads the values of one object, keeping a field as it is when its key is missing and, with
// one error line, when the value is of the wrong kind or out of range. Keys it was never asked
// about are reported once each when it is done, as they are most likely misspelt.
class SceneValues::ObjectReader {
public:
    ObjectReader(const nlohmann::json* values, std::string_view source, std::string_view objectName)
        : _values(values), _source(source), _object(objectName) {}
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;
    ~ObjectReader() { ReportUnknownKeys(); }

    // A number of at least `minimum` (above it when `aboveMinimum`).
    void Float(std::string_view key, float& field, float minimum, bool aboveMinimum = false) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        if (!value->is_number()) return Refuse(key, "a number");
        const double number = value->get<double>();
        const bool inRange = std::isfinite(number) && number <= std::numeric_limits<float>::max() &&
                             (aboveMinimum ? number > minimum : number >= minimum);
        if (!inRange) return Refuse(key, aboveMinimum ? fmt::format("a number above {}", minimum)
                                                      : fmt::format("a number of at least {}", minimum));
        field = static_cast<float>(number);
    }

    // A whole number of at least `minimum`.
    void Int(std::string_view key, int& field, int minimum) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        if (!IsWholeNumberFrom(*value, minimum)) return Refuse(key, fmt::format("a whole number of at least {}", minimum));
        field = value->get<int>();
    }

    // true or false.
    void Bool(std::string_view key, bool& field) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        if (!value->is_boolean()) return Refuse(key, "true or false");
        field = value->get<bool>();
    }

    // A list of whole numbers of at least `minimum`, in ascending order.
    void AscendingInts(std::string_view key, std::vector<int>& field, int minimum) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        const std::string wanted = fmt::format("a list of whole numbers of at least {} in ascending order", minimum);
        if (!value->is_array()) return Refuse(key, wanted);
        std::vector<int> read;
        for (const nlohmann::json& entry : *value) {
            if (!IsWholeNumberFrom(entry, minimum)) return Refuse(key, wanted);
            if (!read.empty() && entry.get<int>() < read.back()) return Refuse(key, wanted);
            read.push_back(entry.get<int>());
        }
        field = std::move(read);
    }

    // A list of names that are not empty.
    void Names(std::string_view key, std::vector<std::string>& field) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        if (!value->is_array()) return Refuse(key, "a list of names");
        std::vector<std::string> read;
        for (const nlohmann::json& entry : *value) {
            if (!entry.is_string() || entry.get<std::string>().empty()) return Refuse(key, "a list of names");
            read.push_back(entry.get<std::string>());
        }
        field = std::move(read);
    }

private:
    static bool IsWholeNumberFrom(const nlohmann::json& value, int minimum) {
        if (value.is_number_unsigned()) {
            const uint64_t number = value.get<uint64_t>();
            return number <= static_cast<uint64_t>(std::numeric_limits<int>::max()) &&
                   static_cast<int64_t>(number) >= minimum;
        }
        if (!value.is_number_integer()) return false;
        const int64_t number = value.get<int64_t>();
        return number >= minimum && number <= std::numeric_limits<int>::max();
    }

    const nlohmann::json* Find(std::string_view key) {
        _asked.emplace(key);
        if (_values == nullptr) return nullptr;
        const auto found = _values->find(key);
        return found == _values->end() ? nullptr : &*found;
    }

    void Refuse(std::string_view key, std::string_view wanted) const {
        Log::Error("Scene values {}: {}.{} must be {}; its default is kept", _source, _object, key, wanted);
    }

    void ReportUnknownKeys() const {
        if (_values == nullptr) return;
        for (const auto& [key, value] : _values->items()) {
            if (IsComment(key) || _asked.contains(key)) continue;
            Log::Warning("Scene values {}: {} has no value named '{}'; it is not used", _source, _object,
                         KorvEngine::QuotedText(key));
        }
    }

    const nlohmann::json* _values;
    std::string_view _source;
    std::string_view _object;
    std::set<std::string, std::less<>> _asked;
};

SceneValues SceneValues::Load() {
    const std::filesystem::path file = KorvEngine::Resources::Resolve(kResourcePath, kExtension);
    const std::string source = std::string(kResourcePath) + std::string(kExtension);
    std::error_code noFile;
    std::string problem = "there is no such file in the data directory";
    const std::optional<std::string> text = file.empty() || !std::filesystem::exists(file, noFile)
                                                ? std::nullopt
                                                : KorvEngine::Resources::ReadFile(file, problem);
    if (!text) {
        Log::Error("Scene values {}: {}; every value keeps its default", source, problem);
        SceneValues defaults;
        defaults._source = source;
        return defaults;
    }
    return Parse(*text, source);
}

SceneValues SceneValues::Parse(std::string_view text, std::string_view source) {
    SceneValues values;
    values._source = std::string(source);
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Scene values {}: {}; every value keeps its default", source,
                   parsed.is_discarded() ? "the text is not valid JSON" : "the file must hold one JSON object");
        return values;
    }
    for (const auto& [name, objectValues] : parsed.items()) {
        if (!IsComment(name) && !objectValues.is_object()) {
            Log::Error("Scene values {}: the values of {} must be a JSON object; they are not used", source,
                       KorvEngine::QuotedText(name));
        }
    }
    values._values = std::move(parsed);
    values._loaded = true;
    return values;
}

const nlohmann::json* SceneValues::ValuesOf(std::string_view objectName) const {
    const auto found = _values.find(objectName);
    if (found == _values.end() || !found->is_object()) return nullptr;
    return &*found;
}

void SceneValues::ApplyTo(GameManager& manager) const {
    ObjectReader read(ValuesOf(kGameManager), _source, kGameManager);
    read.Float("timePlay", manager.timePlay, 0.0f, true);
    read.Float("timeStartup", manager.timeStartup, 0.0f);
    read.Float("timeFinish", manager.timeFinish, 0.0f);
    read.Float("timeTimeOut", manager.timeTimeOut, 0.0f);
    read.AscendingInts("levelMissionType", manager.levelMissionType, 0);
    read.Float("timeDoubleScore", manager.timeDoubleScore, 0.0f);
    read.Float("SpeedRunModify", manager.SpeedRunModify, 0.0f, true);
    read.Float("SpeedSlideModify", manager.SpeedSlideModify, 0.0f, true);
    read.Float("RangerSlideModify", manager.RangerSlideModify, 0.0f, true);
    read.Float("RangeAttackModify", manager.RangeAttackModify, 0.0f, true);
    read.Int("defaultItemCount", manager.defaultItemCount, 0);
    read.Bool("isLoadData", manager.isLoadData);
    read.Names("spritesFlag", manager.spritesFlag);
}

}  // namespace KorvProject
