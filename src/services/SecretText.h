#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace KorvProject {

// A secret setting (an advert or attribution key). It has no text form for the log: the only
// way to read it is Reveal(), which is called where the key is handed to its service.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string value) : _value(std::move(value)) {}

    // Whether no secret was given.
    bool empty() const { return _value.empty(); }
    // How many characters the secret has (for validation messages that must not show it).
    size_t size() const { return _value.size(); }
    // The secret itself, for the service it belongs to only.
    std::string_view Reveal() const { return _value; }

private:
    std::string _value;
};

}  // namespace KorvProject
