#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace KorvProject {

// What a reverse-geocoding answer (XML) says about the player's country: its status text and,
// for an "OK" answer, the short names of the first address component typed "country" and of the
// first typed "administrative_area_level_1". An answer that cannot be read (not XML, no status,
// an "OK" without results or address components, a short name or type without text) is a failed
// read with its reason, so no empty text ever reaches the profile.
class GeocodingAnswer {
public:
    // Reads the text of an answer.
    static GeocodingAnswer Read(std::string_view xml);

    // Whether the answer could be read; when not, error() says why.
    bool isRead() const { return _error.empty(); }
    // Why the answer could not be read ("" when it was read).
    const std::string& error() const { return _error; }
    // The text of the answer's status ("OK", "ZERO_RESULTS", …; "" when it could not be read).
    const std::string& status() const { return _status; }
    // Whether the answer was read and its status is "OK".
    bool isOk() const { return isRead() && _status == "OK"; }
    // The country's short name, when a component typed "country" was found.
    const std::optional<std::string>& countryCode() const { return _countryCode; }
    // The first-level area's short name, when a component typed "administrative_area_level_1"
    // was found.
    const std::optional<std::string>& countryState() const { return _countryState; }

private:
    // One of the two things the scan looks for: the text last seen in a short name, and whether
    // the component it belongs to had the wanted type.
    struct Wanted {
        const char* type;
        std::optional<std::string> text;
        bool found = false;
    };

    static std::optional<std::string> TextOf(const pugi::xml_node& node);
    void ReadStatus(const pugi::xml_node& document);
    void ScanAddressComponents(const pugi::xml_node& document);
    bool ScanComponent(const pugi::xml_node& component, Wanted& country, Wanted& state);
    bool TakeEntry(std::string_view name, const std::string& text, bool shortNameSeen, Wanted& wanted);

    std::string _error;
    std::string _status;
    std::optional<std::string> _countryCode;
    std::optional<std::string> _countryState;
};

}  // namespace KorvProject
