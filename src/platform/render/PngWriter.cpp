/*
 * Checks that a pixel buffer fits its stated size before handing it to stb as a PNG.
 */
#include "platform/render/PngWriter.h"

#include "platform/core/Log.h"

#include <stb/stb_image_write.h>

namespace KorvEngine {

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height) {
    // A 2 x 3 picture needs exactly 24 bytes; widening before multiplying keeps large sizes from
    // overflowing int.
    const bool sized = width > 0 && height > 0 &&
                       rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!sized) {
        Log::Warning("Cannot write '{}': {} bytes are not a picture of {} x {} pixels", file.string(), rgba.size(),
                     width, height);
        return false;
    }
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Warning("Cannot write the picture '{}'", file.string());
        return false;
    }
    return true;
}

}  // namespace KorvEngine
