#pragma once

namespace KorvEngine {

// A colour of the interface: red, green, blue and opacity, each 0…1 (1, 1, 1, 1 is opaque white).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Opaque white, the colour a new image or label has.
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    // Opaque black.
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Fully see-through black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // The same colour with another opacity.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color&) const = default;
};

// The colour at fraction t of the way from one colour to another (t is not clamped, so an
// overshooting ease overshoots the colour too).
constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace KorvEngine
