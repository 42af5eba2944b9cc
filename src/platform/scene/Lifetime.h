#pragma once

#include <memory>

namespace KorvEngine {

// Tells weak references whether a scene object still exists: the token dies with its owner.
class Lifetime {
public:
    Lifetime() : _token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // A weak view of the token that expires when the owner is freed.
    std::weak_ptr<const void> Watch() const { return _token; }

private:
    std::shared_ptr<const void> _token;
};

}  // namespace KorvEngine
