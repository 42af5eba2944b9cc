#pragma once

#include <string>
#include <typeinfo>

namespace KorvEngine {

// The readable name of a type for logs: "GameManager", not a mangled or namespaced name.
const std::string& TypeNameOf(const std::type_info& type);

// The readable name of T for logs.
template <typename T>
const std::string& TypeName() {
    return TypeNameOf(typeid(T));
}

}  // namespace KorvEngine
