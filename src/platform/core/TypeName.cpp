/*
 * Turns the compiler's name for a type into a short readable one. Each result is kept in a map
 * whose entries never move or go away, so later calls skip the demangling and returned references
 * stay valid.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

namespace KorvEngine {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// "KorvProject::GameManager" -> "GameManager"; template names keep their arguments whole.
std::string WithoutNamespaces(const std::string& name) {
    // The search stops at the first '<': "A::Pool<B::Item>" gives "Pool<B::Item>", where an
    // unlimited search would give "Item>".
    const auto templateStart = name.find('<');
    const auto searchEnd = templateStart == std::string::npos ? name.size() : templateStart;
    const auto lastScope = name.rfind("::", searchEnd);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

}  // namespace

const std::string& TypeNameOf(const std::type_info& type) {
    static std::map<std::type_index, std::string> names;
    auto found = names.find(type);
    if (found == names.end()) {
        found = names.emplace(type, WithoutNamespaces(Demangle(type.name()))).first;
    }
    return found->second;
}

}  // namespace KorvEngine
