/*
 * Keeps one program-wide table that gives layer names an index, which also serves as a bit
 * position in masks. An empty entry marks a free slot, and Define fills the lowest one after slot
 * 0, which is taken by "Default".
 */
#include "platform/scene/Layers.h"

#include "platform/core/Log.h"

#include <array>

namespace KorvEngine {
namespace {

// A static inside the function is built on first use, so the table is ready even for callers that
// run during static initialisation.
std::array<std::string, Layers::MaxLayers>& Names() {
    static std::array<std::string, Layers::MaxLayers> names = [] {
        std::array<std::string, Layers::MaxLayers> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

int Layers::Define(std::string_view name) {
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    for (int layer = 1; layer < MaxLayers; ++layer) {
        if (names[static_cast<size_t>(layer)].empty()) {
            names[static_cast<size_t>(layer)] = std::string(name);
            return layer;
        }
    }
    Log::Error("No room for layer \"{}\": all {} layers are defined", name, MaxLayers);
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    // Free slots hold empty names, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < MaxLayers; ++layer) {
        if (names[static_cast<size_t>(layer)] == name) return layer;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= MaxLayers) return none;
    return Names()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        // Unknown names add no bit. Names on layers 0 and 3 give 1 | 8 = 9.
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace KorvEngine
