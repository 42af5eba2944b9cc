#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace KorvEngine {

// Writes RGBA pixels (rows from the top, four bytes a pixel) to a PNG file (a screenshot);
// false with a warning when the sizes do not match the pixels or the file cannot be written.
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace KorvEngine
