#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace KorvProject {

class GameManager;

// The values "set in the scene": assets/Scene/Game.json holds one JSON object per object or
// template name ("GameManager", later "Defender", "Referee" …), each mapping a field name to its
// value. The file is read once, when the game scene is assembled, and the values are put on the
// components before they wake.
//
// Every key has its default in the code: the initial value of the component's field. A key the
// file leaves out keeps that default; a value of the wrong kind or out of range keeps it too, with
// one error line naming the key. A missing or malformed file keeps every default, with one error
// line.
//
// JSON has no comments, so each value carries its comment in a sibling key of the same name with
// a leading underscore: "timePlay": 75, "_timePlay": "Length of a match …". Keys that begin with
// "_" are comments everywhere in the file (also "_about" at the top) and are never read as values.
class SceneValues {
public:
    // Resource path of the file (Scene/Game.json in the data directory).
    static constexpr std::string_view kResourcePath = "Scene/Game";
    static constexpr std::string_view kExtension = ".json";
    // The object the match state machine's values are under.
    static constexpr std::string_view kGameManager = "GameManager";

    // No values read: every component keeps its defaults.
    SceneValues() = default;

    // Reads the file from the data directory.
    static SceneValues Load();
    // Reads scene values from a JSON text; source names the text in error lines.
    static SceneValues Parse(std::string_view text, std::string_view source);

    // Whether a file was read (false: the defaults are used throughout).
    bool loaded() const { return _loaded; }
    // The values of one object or template name; null when the file has none.
    const nlohmann::json* ValuesOf(std::string_view objectName) const;

    // Puts the GameManager values (match times, defender modifiers, mission bands, boosts at first
    // launch, profile loading, flag images) on the game manager.
    void ApplyTo(GameManager& manager) const;

    // Whether a key is a comment rather than a value.
    static bool IsComment(std::string_view key) { return !key.empty() && key.front() == '_'; }

private:
    class ObjectReader;

    std::string _source;
    nlohmann::json _values = nlohmann::json::object();
    bool _loaded = false;
};

}  // namespace KorvProject
