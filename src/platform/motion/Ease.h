#pragma once

namespace KorvEngine {

// How a tween moves from its start to its end over time.
enum class EaseType { Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut, CubicOut, BackOut };

// The eased fraction of the way for a time fraction t in 0…1 (t is clamped).
float Ease(EaseType type, float t);

}  // namespace KorvEngine
