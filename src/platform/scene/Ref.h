#pragma once

#include "platform/core/TypeName.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace KorvEngine {

// A weak reference to a scene object or component: it reads empty once its target has been
// destroyed, so a destroyed screen compares equal to no screen. Dereferencing an empty one
// throws std::logic_error naming the type; the scene logs that like any failed callback.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _watch(target ? target->LifeToken() : std::weak_ptr<const void>{}) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.get()), _watch(other.Watch()) {}

    // The target, or null once it has been destroyed.
    T* get() const noexcept { return _watch.expired() ? nullptr : _target; }
    // The target; throws std::logic_error naming the type when empty.
    T& Checked() const {
        if (T* target = get()) return *target;
        throw std::logic_error("Ref<" + TypeName<T>() + "> is empty");
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Whether the target still exists.
    explicit operator bool() const noexcept { return get() != nullptr; }
    // Forgets the target.
    void reset() noexcept { *this = Ref{}; }

    bool operator==(std::nullptr_t) const noexcept { return get() == nullptr; }
    template <typename U>
    bool operator==(const Ref<U>& other) const noexcept {
        return get() == other.get();
    }
    bool operator==(const T* other) const noexcept { return get() == other; }

    // The liveness token (for converting references).
    const std::weak_ptr<const void>& Watch() const noexcept { return _watch; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _watch;
};

}  // namespace KorvEngine
