#pragma once

#include <nlohmann/json.hpp>

namespace KorvProject {

// A saved record of the game that goes to and from a JSON object (the player's profile).
class IData {
public:
    virtual ~IData() = default;

    // The record as a JSON object of its saved values.
    virtual nlohmann::json ToJsonClass() const = 0;
    // Takes the saved values from a JSON object made by ToJsonClass.
    virtual void ToThis(const nlohmann::json& userNode) = 0;

protected:
    IData() = default;
    IData(const IData&) = default;
    IData& operator=(const IData&) = default;
};

}  // namespace KorvProject
