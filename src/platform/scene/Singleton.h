#pragma once

namespace KorvEngine {

// Base of a plain object of which one exists for the whole run (the config tables): created
// without arguments the first time it is used.
template <typename T>
class Singleton {
public:
    // The one object of type T.
    static T& instance() {
        static T theOne;
        return theOne;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace KorvEngine
