#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace KorvEngine {

// The named physics and render layers (at most 32); layer 0 is "Default".
class Layers {
public:
    static constexpr int MaxLayers = 32;

    // The layer with this name, defining it when new; -1 when all 32 are taken.
    static int Define(std::string_view name);
    // The layer with this name, or -1 when there is none.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it is not defined.
    static const std::string& LayerToName(int layer);
    // A bit mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace KorvEngine
