#include "services/GeocodingAnswer.h"

#include <pugixml.hpp>
#include <spdlog/fmt/fmt.h>

#include <cstring>
#include <utility>

namespace KorvProject {

namespace {

bool IsElementNamed(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// The node after this one in document order, inside the document (null after the last one).
pugi::xml_node NextInDocument(pugi::xml_node node) {
    if (pugi::xml_node child = node.first_child()) return child;
    for (; node; node = node.parent()) {
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    }
    return {};
}

// The first element of this name in document order (null when there is none).
pugi::xml_node FirstElementNamed(const pugi::xml_node& document, const char* name) {
    for (pugi::xml_node node = document.first_child(); node; node = NextInDocument(node)) {
        if (IsElementNamed(node, name)) return node;
    }
    return {};
}

}  // namespace

GeocodingAnswer GeocodingAnswer::Read(std::string_view xml) {
    GeocodingAnswer answer;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        answer._error = fmt::format("the answer is not XML: {} at byte {}", parsed.description(), parsed.offset);
        return answer;
    }
    answer.ReadStatus(document);
    if (answer.isOk()) answer.ScanAddressComponents(document);
    return answer;
}

std::optional<std::string> GeocodingAnswer::TextOf(const pugi::xml_node& node) {
    const pugi::xml_node first = node.first_child();
    const bool isText = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
    if (!isText || *first.value() == '\0') return std::nullopt;
    return std::string(first.value());
}

void GeocodingAnswer::ReadStatus(const pugi::xml_node& document) {
    const pugi::xml_node status = FirstElementNamed(document, "status");
    if (!status) {
        _error = "the answer has no status element";
        return;
    }
    std::optional<std::string> text = TextOf(status);
    if (!text) {
        _error = "the answer's status element has no text";
        return;
    }
    _status = std::move(*text);
}

// For every result in document order, for every address component of it, in order, until both
// the country and the first-level area are found.
void GeocodingAnswer::ScanAddressComponents(const pugi::xml_node& document) {
    Wanted country{"country", std::nullopt};
    Wanted state{"administrative_area_level_1", std::nullopt};
    bool anyResult = false;
    bool anyComponent = false;
    for (pugi::xml_node node = document.first_child(); node && !(country.found && state.found);
         node = NextInDocument(node)) {
        if (!IsElementNamed(node, "result")) continue;
        anyResult = true;
        for (pugi::xml_node component : node.children("address_component")) {
            anyComponent = true;
            if (!ScanComponent(component, country, state)) return;
            if (country.found && state.found) break;
        }
    }
    if (!anyResult) {
        _error = "the answer is OK but holds no result";
        return;
    }
    if (!anyComponent) {
        _error = "the answer's results hold no address component";
        return;
    }
    if (country.found) _countryCode = country.text;
    if (state.found) _countryState = state.text;
}

// Goes through the entries of one component: a short name is taken by each search still
// looking, and a type entry ends a search when it is the wanted type.
bool GeocodingAnswer::ScanComponent(const pugi::xml_node& component, Wanted& country, Wanted& state) {
    bool shortNameSeen = false;
    for (pugi::xml_node entry : component.children()) {
        if (!IsElementNamed(entry, "short_name") && !IsElementNamed(entry, "type")) continue;
        const std::optional<std::string> text = TextOf(entry);
        if (!text) {
            _error = fmt::format("an address component has a {} without text", entry.name());
            return false;
        }
        const std::string_view name = entry.name();
        if (!TakeEntry(name, *text, shortNameSeen, country) || !TakeEntry(name, *text, shortNameSeen, state)) {
            return false;
        }
        shortNameSeen = shortNameSeen || name == "short_name";
        if (country.found && state.found) break;
    }
    return true;
}

bool GeocodingAnswer::TakeEntry(std::string_view name, const std::string& text, bool shortNameSeen, Wanted& wanted) {
    if (wanted.found) return true;
    if (name == "short_name") wanted.text = text;
    wanted.found = name == "type" && text == wanted.type;
    if (wanted.found && !shortNameSeen) {
        // The text would be the short name of an earlier component: a wrong country.
        _error = fmt::format("the address component typed {} has no short_name before its type", wanted.type);
        return false;
    }
    return true;
}

}  // namespace KorvProject
