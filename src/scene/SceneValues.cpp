/*
 * Reads the tunable values of the game from one JSON file and writes them into the controllers and
 * value structs of the scene. Load finds the file and Parse turns its text into a JSON tree; after
 * that each ApplyTo opens an ObjectReader on its object of the file and asks for the keys one by
 * one. A field is written only after its value has passed the checks, so whatever the target held
 * before the call serves as its default. Readers of the same SceneValues share the set of keys
 * already logged, and pass each fault to the caller's list if there is one.
 */
#include "scene/SceneValues.h"

#include "core/EffectControlItem.h"
#include "core/GameManager.h"
#include "core/KorvDefine.h"
#include "opponents/GoalValues.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/WarningValues.h"
#include "opponents/WaterPatchValues.h"
#include "opponents/ItemController.h"
#include "opponents/ItemObjectController.h"
#include "player/ShadowPos.h"
#include "pitch/MapController.h"
#include "pitch/PitchValues.h"
#include "player/BallController.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "opponents/EnemyController.h"
#include "opponents/RefereeController.h"
#include "scene/SpawnTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace KorvProject {
namespace {

using KorvEngine::Log;

// Builds the JSON value as the library's own parser does and keeps where and why it stopped:
// a syntax error, or a number too large for a double ("1e999"), which the library's exceptions
// would only name without its place.
class JsonReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    // The false tells the base class not to throw, so a fault ends in parse_error below and in a
    // false result of sax_parse.
    explicit JsonReader(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

    // Hides the base class's function instead of overriding it. That is enough, because sax_parse
    // is a template on the reader's type and so calls this one.
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& error) {
        errorOffset = position;
        errorText = KorvEngine::QuotedText(WithoutExceptionName(error.what()), KorvEngine::kQuotedMessageLength);
        // Returning false stops the parse at the first fault, so the offset and the text are those
        // of that fault.
        return false;
    }

    std::size_t errorOffset = 0;
    std::string errorText;

private:
    // "[json.exception.parse_error.101] parse error at …" without its bracketed name.
    static std::string WithoutExceptionName(std::string_view text) {
        if (!text.starts_with('[')) return std::string(text);
        const std::size_t close = text.find("] ");
        // The 2 skips the bracket and the space after it. A text that opens a bracket but never
        // closes it this way is kept whole.
        return std::string(close == std::string_view::npos ? text : text.substr(close + 2));
    }
};

// The 1-based line of a byte offset in a text (an offset past the end names the last line).
int32_t LineOfOffset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

// Reads the values of one object, keeping a field as it is when its key is missing and, with
// one error line, when the value is of the wrong kind or out of range. Keys it was never asked
// about are reported once each when it is done, as they are most likely misspelt.
class SceneValues::ObjectReader {
public:
    // Reads the object of that name of the file; refused values also go to found (if given).
    ObjectReader(const SceneValues& file, std::string_view objectName, std::vector<Problem>* found,
                 bool wholeObject = true)
        : _values(file.ValuesOf(objectName)), _source(file._source), _object(objectName), _found(found),
          _logged(file._logged), _wholeObject(wholeObject) {}
    // A copy would make its own report of unknown keys when destroyed, knowing only the keys asked
    // for before the copying.
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;
    // The report waits for the end of the reader's life, when all keys have been asked for. A
    // reader is therefore a local variable that covers all the reads of its object, and the file
    // and the list of problems must outlive it.
    ~ObjectReader() { ReportUnknownKeys(); }

    // A number of at least `minimum` (above it when `aboveMinimum`).
    void Float(std::string_view key, float& field, float minimum, bool aboveMinimum = false) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        if (!value->is_number()) return Refuse(key, "a number");
        const double number = value->get<double>();
        // Checked as a double, before the cast: 1e39 is a finite double but lies above the largest
        // float, about 3.4e38, so it is refused.
        const bool inRange = std::isfinite(number) && number <= std::numeric_limits<float>::max() &&
                             (aboveMinimum ? number > minimum : number >= minimum);
        if (!inRange) return Refuse(key, aboveMinimum ? fmt::format("a number above {}", minimum)
                                                      : fmt::format("a number of at least {}", minimum));
        field = static_cast<float>(number);
    }

    // A near-miss pair: rangeGood and rangePerfect, each at least 0, Perfect at most Good; a
    // Perfect above Good is refused and both keep their values.
    void NearMissRanges(float& rangeGood, float& rangePerfect) {
        // Both go into copies first, as the pair can only be judged together. With defaults of 2
        // and 1, a file that gives only rangeGood 0.5 leaves Perfect at 1, above 0.5, so the pair
        // is refused and stays 2 and 1.
        float good = rangeGood;
        float perfect = rangePerfect;
        Float("rangeGood", good, 0.0f);
        Float("rangePerfect", perfect, 0.0f);
        if (perfect > good) return Refuse("rangePerfect", "at most rangeGood (rangeGood keeps its default too)");
        rangeGood = good;
        rangePerfect = perfect;
    }

    // A number from `minimum` to `maximum`, both included.
    void FloatBetween(std::string_view key, float& field, float minimum, float maximum) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        const std::string wanted = fmt::format("a number from {} to {}", minimum, maximum);
        if (!value->is_number()) return Refuse(key, wanted);
        const double number = value->get<double>();
        // The maximum is itself a float, so a number that passes fits the field and needs no
        // separate test against the largest float.
        if (!std::isfinite(number) || number < minimum || number > maximum) return Refuse(key, wanted);
        field = static_cast<float>(number);
    }

    // A point or a direction: a list of three numbers.
    void Vector3(std::string_view key, glm::vec3& field) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        constexpr std::string_view wanted = "a list of three numbers (x, y, z)";
        if (!value->is_array() || value->size() != 3) return Refuse(key, wanted);
        // Collected apart from the field, so that a fault in the last entry does not leave a
        // vector that is half new and half old: [0, 3, "x"] changes nothing.
        glm::vec3 read{0.0f};
        for (int axis = 0; axis < 3; ++axis) {
            const nlohmann::json& entry = (*value)[static_cast<std::size_t>(axis)];
            if (!entry.is_number()) return Refuse(key, wanted);
            const double number = entry.get<double>();
            // Components may be negative, so it is their magnitude that has to fit a float.
            if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return Refuse(key, wanted);
            read[axis] = static_cast<float>(number);
        }
        field = read;
    }

    // A whole number of at least `minimum`.
    void Int(std::string_view key, int& field, int minimum) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        // The range is tested before the conversion below, so get<int> cannot cut the number. A
        // value written as 5.0 is stored as a floating-point number and is refused.
        if (!IsWholeNumberFrom(*value, minimum)) return Refuse(key, fmt::format("a whole number of at least {}", minimum));
        field = value->get<int>();
    }

    // true or false.
    void Bool(std::string_view key, bool& field) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        // Only the JSON literals count; 0, 1 and "true" in quotes are refused.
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
            // Equal neighbours are allowed: 1, 1, 2 passes, while 1, 3, 2 is refused at the last
            // entry. An empty list passes too and empties the field.
            if (!read.empty() && entry.get<int>() < read.back()) return Refuse(key, wanted);
            read.push_back(entry.get<int>());
        }
        field = std::move(read);
    }

    // A list of `count` numbers of at least `minimum` (above it when `aboveMinimum`).
    void Floats(std::string_view key, std::vector<float>& field, std::size_t count, float minimum,
                bool aboveMinimum = false) {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) return;
        const std::string wanted = fmt::format("a list of {} numbers {} {}", count,
                                               aboveMinimum ? "above" : "of at least", minimum);
        // The length has to match exactly, because the list replaces the field as a whole; nothing
        // is filled up or cut off.
        if (!value->is_array() || value->size() != count) return Refuse(key, wanted);
        std::vector<float> read;
        for (const nlohmann::json& entry : *value) {
            if (!entry.is_number()) return Refuse(key, wanted);
            const double number = entry.get<double>();
            const bool inRange = std::isfinite(number) && number <= std::numeric_limits<float>::max() &&
                                 (aboveMinimum ? number > minimum : number >= minimum);
            // One bad entry refuses the whole list, so old and new numbers are never mixed.
            if (!inRange) return Refuse(key, wanted);
            read.push_back(static_cast<float>(number));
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
            // One empty name or one entry that is not a string refuses the whole list, while a
            // list without entries is accepted.
            if (!entry.is_string() || entry.get<std::string>().empty()) return Refuse(key, "a list of names");
            read.push_back(entry.get<std::string>());
        }
        field = std::move(read);
    }

    // A list of template names, each one of those given.
    void TemplateNames(std::string_view key, std::vector<std::string>& field, std::span<const std::string_view> templates) {
        // Starts from the field's present names, so when the key is missing or Names refuses its
        // value, the check below runs on the defaults and writes them back unchanged.
        std::vector<std::string> read = field;
        Names(key, read);
        std::string known;
        // Joins the allowed names with commas for the message; the first one gets no separator.
        for (const std::string_view name : templates) known += (known.empty() ? "" : ", ") + std::string(name);
        for (const std::string& name : read) {
            if (std::find(templates.begin(), templates.end(), name) == templates.end()) {
                return Refuse(key, fmt::format("a list of template names out of {}", known));
            }
        }
        field = std::move(read);
    }

    // Refuses a value that was read but does not fit with another: the field keeps its default.
    void Refuse(std::string_view key, std::string_view wanted) const {
        // The log line appears once for each key, but the problem is kept on every call, so each
        // caller's list is complete. This is public because some rules span two fields and are
        // checked by the caller.
        if (FirstTime(key)) Log::Error("Scene values {}: {}.{} must be {}; its default is kept", _source, _object, key, wanted);
        Keep(key, fmt::format("must be {}; its default is kept", wanted));
    }

private:
    static bool IsWholeNumberFrom(const nlohmann::json& value, int minimum) {
        // The parser stores whole numbers without a minus sign as unsigned. They are compared with
        // the largest int first, since 18446744073709551615 would turn into -1 if it were cast to
        // int64_t straight away.
        if (value.is_number_unsigned()) {
            const uint64_t number = value.get<uint64_t>();
            return number <= static_cast<uint64_t>(std::numeric_limits<int>::max()) &&
                   static_cast<int64_t>(number) >= minimum;
        }
        // Negative whole numbers get past this line; fractions, texts and other kinds stop here.
        if (!value.is_number_integer()) return false;
        const int64_t number = value.get<int64_t>();
        return number >= minimum && number <= std::numeric_limits<int>::max();
    }

    // Gives null both when the file lacks the object and when the object lacks the key, and the
    // field keeps its value in both cases. A key written with the value null is found, and is then
    // refused by the caller's test of its kind.
    const nlohmann::json* Find(std::string_view key) {
        // Noted before the search, since this record is what the final report goes by: a key read
        // without Find would be reported as unknown.
        _asked.emplace(key);
        if (_values == nullptr) return nullptr;
        const auto found = _values->find(key);
        return found == _values->end() ? nullptr : &*found;
    }

    void ReportUnknownKeys() const {
        // A reader that covers only some of the keys cannot tell a misspelt one from one that
        // another reader asks for, so it stays silent.
        if (_values == nullptr || !_wholeObject) return;
        for (const auto& [key, value] : _values->items()) {
            if (IsComment(key) || _asked.contains(key)) continue;
            if (FirstTime(key)) {
                Log::Warning("Scene values {}: {} has no value named '{}'; it is not used", _source, _object,
                             KorvEngine::QuotedText(key));
            }
            Keep(key, fmt::format("is no value of {}; it is not used", _object));
        }
    }

    // Whether this key of this object is refused for the first time: a value read by two parts of
    // the scene (the goal's shape by the goal and by the pitch) logs its fault once.
    bool FirstTime(std::string_view key) const { return _logged.insert(fmt::format("{}.{}", _object, key)).second; }

    void Keep(std::string_view key, std::string text) const {
        if (_found != nullptr) {
            // The line is 0 because the parsed tree does not keep where a value stood in the text;
            // the object and key names give the place instead.
            _found->push_back({0, fmt::format("{}.{}", _object, KorvEngine::QuotedText(key)), std::move(text)});
        }
    }

    // Null when the file has no object of that name; each read then leaves its field alone.
    const nlohmann::json* _values;
    // This view and the next point at text owned by the SceneValues and by the caller, so both
    // must outlive the reader.
    std::string_view _source;
    std::string_view _object;
    // May be null, in which case faults go to the log only.
    std::vector<Problem>* _found;
    // A reference to the set in the SceneValues, so what one reader has logged is known to the
    // next one.
    std::set<std::string, std::less<>>& _logged;
    // Belongs to this reader alone, unlike the set above, because which keys are known depends on
    // who reads the object.
    std::set<std::string, std::less<>> _asked;
    bool _wholeObject;  // false: only some keys are read here, the others by another reader
};

// Gives a usable result in every case: without a readable file it returns the defaults with one
// problem recorded, so callers need no separate path for failure.
SceneValues SceneValues::Load() {
    const std::filesystem::path file = KorvEngine::Resources::Resolve(kResourcePath, kExtension);
    const std::string source = std::string(kResourcePath) + std::string(kExtension);
    // With an error code, exists() returns false on a failure instead of throwing, so a path that
    // cannot be examined counts as missing.
    std::error_code noFile;
    // Holds the reason for the case where ReadFile is never reached; ReadFile is handed the same
    // string for the reason of a failed read.
    std::string problem = "there is no such file in the data directory";
    const std::optional<std::string> text = file.empty() || !std::filesystem::exists(file, noFile)
                                                ? std::nullopt
                                                : KorvEngine::Resources::ReadFile(file, problem);
    if (!text) {
        SceneValues defaults;
        // Set before the report, which names the source in its message.
        defaults._source = source;
        defaults.Report({0, {}, problem + "; every value keeps its default"});
        return defaults;
    }
    return Parse(*text, source);
}

SceneValues SceneValues::Parse(std::string_view text, std::string_view source) {
    SceneValues values;
    values._source = std::string(source);
    nlohmann::json parsed;
    JsonReader reader(parsed);
    if (!nlohmann::json::sax_parse(text, &reader)) {
        values.Report({LineOfOffset(text, reader.errorOffset > 0 ? reader.errorOffset - 1 : 0), {},
                       fmt::format("the text is not valid JSON ({}); every value keeps its default", reader.errorText)});
        return values;
    }
    // A list or a single number is valid JSON too, but has no named objects to look up.
    if (!parsed.is_object()) {
        values.Report({1, {}, "the file must hold one JSON object; every value keeps its default"});
        return values;
    }
    // This pass only reports. An entry of the wrong kind stays in the tree, and ValuesOf later
    // answers null for it, so the other objects are still used.
    for (const auto& [name, objectValues] : parsed.items()) {
        if (!IsComment(name) && !objectValues.is_object()) {
            values.Report({0, KorvEngine::QuotedText(name), "must be a JSON object of values; they are not used"});
        }
    }
    // Moved only after the loop, which walks the tree by reference.
    values._values = std::move(parsed);
    // Reached only when the text held one JSON object; the returns above leave the flag as it was
    // constructed.
    values._loaded = true;
    return values;
}

// Entries that are not objects are counted as well; only comments are left out.
int32_t SceneValues::ObjectCount() const {
    int32_t count = 0;
    for (const auto& [name, objectValues] : _values.items()) count += IsComment(name) ? 0 : 1;
    return count;
}

// The pointer leads into this object's own tree, so it holds only as long as this SceneValues
// lives and its tree is not replaced.
const nlohmann::json* SceneValues::ValuesOf(std::string_view objectName) const {
    const auto found = _values.find(objectName);
    // An entry of the wrong kind is treated as if it were missing, so the readers can rely on
    // getting an object or null.
    if (found == _values.end() || !found->is_object()) return nullptr;
    return &*found;
}

void SceneValues::ApplyTo(GameManager& manager, std::vector<Problem>* found) const {
    ObjectReader read(*this, kGameManager, found);
    // The true shuts out the minimum itself: a timePlay of 0 is refused, while the timeStartup
    // below may be 0.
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

// The least halfWidth is worked out from the lanes. With a MAX_LANE of 1 and a LANE_WIDTH of 2,
// for example, it would be (1 + 0.5) * 2 = 3, the outer edge of the last lane, and 3 itself is
// accepted.
void SceneValues::ApplyTo(PitchValues& pitch, std::vector<Problem>* found) const {
    ObjectReader read(*this, kPitch, found);
    read.Float("kickLineZ", pitch.kickLineZ, 0.0f, true);
    read.Float("goalZ", pitch.goalZ, 0.0f, true);
    read.Float("firstRowZ", pitch.firstRowZ, 0.0f);
    read.Float("lastRowZ", pitch.lastRowZ, 0.0f);
    read.Float("laneChangeDepth", pitch.laneChangeDepth, 0.0f, true);
    read.Float("blockHalfDepth", pitch.blockHalfDepth, 0.0f);
    // The side lines may not cut into the outermost lanes.
    read.Float("halfWidth", pitch.halfWidth, (static_cast<float>(KorvDefine::MAX_LANE) + 0.5f) * KorvDefine::LANE_WIDTH);
    read.Float("boundaryHeight", pitch.boundaryHeight, 0.0f, true);
    read.Float("floorBehindStart", pitch.floorBehindStart, 0.0f);
    read.Float("endBehindGoal", pitch.endBehindGoal, 0.0f, true);
    read.Float("kickLineDepth", pitch.kickLineDepth, 0.0f, true);
    read.Float("itemZ", pitch.itemZ, 0.0f);
    read.Float("itemHeight", pitch.itemHeight, 0.0f);
}

void SceneValues::ApplyTo(CameraController& camera, std::vector<Problem>* found) const {
    ObjectReader read(*this, kCameraController, found);
    read.Float("timeChangeLane", camera.timeChangeLane, 0.0f, true);
    read.Float("percentLaneWidth", camera.percentLaneWidth, 0.0f);
    read.Float("speedRotate", camera.speedRotate, 0.0f, true);
    // An offset has no minimum, so its components may be negative.
    read.Vector3("cameraOffset", camera.cameraOffset);
    // The bounds stop one short of 90 on both sides, so a tilt straight up or down is refused.
    read.FloatBetween("cameraTilt", camera.cameraTilt, -89.0f, 89.0f);
}

void SceneValues::ApplyTo(GoalValues& goal, std::vector<Problem>* found) const {
    ObjectReader read(*this, kGoal, found);
    read.Float("mouthWidth", goal.mouthWidth, 0.0f, true);
    read.Float("mouthHeight", goal.mouthHeight, 0.0f, true);
    read.Float("netDepth", goal.netDepth, 0.0f, true);
    read.Float("postRadius", goal.postRadius, 0.0f, true);
    // May be 0, unlike the sizes around it, which have to be above 0.
    read.Float("keeperDistance", goal.keeperDistance, 0.0f);
    read.Float("keeperHeight", goal.keeperHeight, 0.0f, true);
    read.Float("keeperRadius", goal.keeperRadius, 0.0f, true);
    read.Float("detectBallDistance", goal.detectBallDistance, 0.0f, true);
}

void SceneValues::ApplyTo(GoalkeeperController& keeper, std::vector<Problem>* found) const {
    ObjectReader read(*this, kGoalKeeper, found);
    read.Float("speedChangeLane", keeper.speedChangeLane, 0.0f, true);
    read.Float("speedJump", keeper.speedJump, 0.0f, true);
    read.Float("alphaMove", keeper.alphaMove, 0.0f);
    // Read as a single number, since no rangeGood is read for the keeper that it would have to
    // stay below.
    read.Float("rangePerfect", keeper.rangePerfect, 0.0f);
}

void SceneValues::ApplyTo(BallController& ball, std::vector<Problem>* found) const {
    ObjectReader read(*this, kBall, found);
    // Read into copies so that the pair can be judged before either field changes. With defaults
    // of 20 for minSpeed and 30 for maxSpeed, a file that gives only maxSpeed 15 is refused and
    // both defaults stay; equal speeds are accepted.
    float maxSpeed = ball.maxSpeed;
    float minSpeed = ball.minSpeed;
    read.Float("maxSpeed", maxSpeed, 0.0f, true);
    read.Float("minSpeed", minSpeed, 0.0f, true);
    if (minSpeed > maxSpeed) {
        // There is no return after this: the keys below still have to be asked for, or they would
        // be reported as unknown.
        read.Refuse("minSpeed", "at most maxSpeed (maxSpeed keeps its default too)");
    } else {
        ball.maxSpeed = maxSpeed;
        ball.minSpeed = minSpeed;
    }
    read.Float("distance", ball.distance, 0.0f, true);
    read.Float("timeMovePhysic", ball.timeMovePhysic, 0.0f, true);
}

void SceneValues::ApplyTo(EffectControlItem& flights, std::vector<Problem>* found) const {
    ObjectReader read(*this, kItemsEffect, found);
    read.Float("moveDuration", flights.moveDuration, 0.0f, true);
}

void SceneValues::ApplyTo(PlayerController& player, std::vector<Problem>* found) const {
    ObjectReader read(*this, kPlayer, found);
    read.Float("speed", player.speed, 0.0f, true);
    read.Float("speedChangeLane", player.speedChangeLane, 0.0f, true);
}

void SceneValues::ApplyTo(WaterPatchValues& patch, std::vector<Problem>* found) const {
    ObjectReader read(*this, kWaterPatch, found);
    // The same two keys and the same rule serve the defender and the referee, each from its own
    // object of the file.
    read.NearMissRanges(patch.rangeGood, patch.rangePerfect);
    read.FloatBetween("angle", patch.angle, 0.0f, 180.0f);
    read.Float("width", patch.width, 0.0f, true);
    read.Float("depth", patch.depth, 0.0f, true);
}

void SceneValues::ApplyTo(WarningValues& marker, std::vector<Problem>* found) const {
    ObjectReader read(*this, kWarning, found);
    read.Float("size", marker.size, 0.0f, true);
}

void SceneValues::ApplyTo(MapController& map, std::vector<Problem>* found) const {
    ObjectReader read(*this, kMap, found);
    read.Float("forwardLenght", map.forwardLenght, 0.0f, true);
    // The key is spelt as the field is, here and in Lenght below. Changing the spelling in the
    // code alone would turn the key in existing files into an unknown one and bring the default
    // back.
    read.Float("behidLenght", map.behidLenght, 0.0f);
    // Exactly two entries, each above 0; a list of one or three keeps the default.
    read.Floats("Lenght", map.Lenght, 2, 0.0f, true);
}

void SceneValues::ApplyTo(ItemController& items, std::vector<Problem>* found) const {
    ObjectReader read(*this, kItemController, found);
    read.FloatBetween("percent", items.percent, 0.0f, 100.0f);
    // Exactly three entries, each at least 0; no total is asked of them.
    read.Floats("percents", items.percents, 3, 0.0f);
    read.Int("maxItems", items.maxItems, 0);
}

// The object's name comes from the caller, so several items can share this type and still have
// values of their own in the file.
void SceneValues::ApplyTo(ItemObjectController& item, std::string_view itemName, std::vector<Problem>* found) const {
    ObjectReader read(*this, itemName, found);
    read.Int("number", item.number, 1);
    read.Float("speed", item.speed, 0.0f);
    read.Float("localAlphaX", item.localAlphaX, 0.0f);
}

// Takes the object's name for the same reason as the items do: the shadow values are read from
// whichever object the caller names.
void SceneValues::ApplyTo(ShadowPos& shadow, std::string_view objectName, std::vector<Problem>* found) const {
    ObjectReader read(*this, objectName, found);
    read.Float("Ground", shadow.Ground, 0.0f);
    read.Float("StartScale", shadow.StartScale, 0.0f, true);
}

void SceneValues::ApplyTo(TeamBValues& teamB, std::vector<Problem>* found) const {
    ObjectReader read(*this, kTeamB, found);
    // Only names from kCharacters are accepted; a single other name refuses the list and the team
    // keeps its default pool.
    read.TemplateNames(kPoolItems, teamB.poolItems, SpawnTemplates::kCharacters);
    read.Float("distanceSpawn", teamB.distanceSpawn, 0.0f, true);
    read.Float("behidLenght", teamB.behidLenght, 0.0f);
}

void SceneValues::ApplyTo(EnemyController& defender, std::vector<Problem>* found) const {
    ObjectReader read(*this, kDefender, found);
    read.Float("timeSliding", defender.timeSliding, 0.0f, true);
    read.Float("alphaWarning", defender.alphaWarning, 0.0f);
    // Judged as a pair, so a fault in one of them can keep both at their defaults while the other
    // values of the defender are still applied.
    read.NearMissRanges(defender.rangeGood, defender.rangePerfect);
    read.Float("distanceSliding", defender.distanceSliding, 0.0f);
}

void SceneValues::ApplyTo(RefereeController& referee, std::vector<Problem>* found) const {
    ObjectReader read(*this, kReferee, found);
    read.NearMissRanges(referee.rangeGood, referee.rangePerfect);
    read.FloatBetween("angle", referee.angle, 0.0f, 180.0f);
}

std::vector<std::string> SceneValues::PoolItemsOf(std::string_view objectName, std::span<const std::string_view> templates,
                                                  std::vector<Problem>* found) const {
    // All the templates given form the default pool; a valid list in the file replaces it whole
    // and so can leave some of them out.
    std::vector<std::string> poolItems(templates.begin(), templates.end());
    // The false marks a partial read: only the pool is taken here, and the object's other keys
    // would otherwise be reported as unknown.
    ObjectReader read(*this, objectName, found, false);
    read.TemplateNames(kPoolItems, poolItems, templates);
    return poolItems;
}

// For faults of the file as a whole, which go into this object's own list; faults in single values
// go to the list the caller of ApplyTo passes.
void SceneValues::Report(Problem problem) {
    const std::string place = problem.line > 0 ? fmt::format("{}:{}", _source, problem.line) : _source;
    Log::Error("Scene values {}: {}", place, problem.Describe());
    // Moved only after the log line, which still needs the problem's text.
    _problems.push_back(std::move(problem));
}

}  // namespace KorvProject
