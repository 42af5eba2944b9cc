#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvArt {

// The colours a crowd is painted with (one list per part of a spectator, and the seats).
struct CrowdLook {
    std::vector<KorvEngine::Color> shirts;
    std::vector<KorvEngine::Color> skins;
    std::vector<KorvEngine::Color> hair;
    std::vector<KorvEngine::Color> seats;
};

// How a crowd picture is laid out: its size in pixels and its rows and seats of spectators.
struct CrowdLayout {
    int width = 256;
    int height = 128;
    int rows = 8;
    int seatsPerRow = 20;
    uint32_t seed = 1;
};

// The picture of spectators seated row above row for the stands, made by code: each seat a
// shirt under a head with hair, some with arms raised, on the seat's colour. It repeats
// sideways without a seam, so the stands can step it along.
class CrowdTexture {
public:
    // The crowd's colours from the art table resource (Art/Crowd); a part missing keeps the
    // built-in colours, a bad colour list or unknown part is skipped with one error line.
    static CrowdLook LoadLook(std::string_view resourcePath = "Art/Crowd");
    // The crowd's colours from a table's text, by the same rules as LoadLook.
    static CrowdLook ParseLook(std::string_view text, std::string_view where);
    // The colours used when the table gives none.
    static CrowdLook DefaultLook();
    // Paints the crowd picture of this layout in these colours.
    static std::shared_ptr<KorvEngine::Texture> Paint(const CrowdLook& look, const CrowdLayout& layout);

    // Where a spectator's head sits inside its seat cell, as fractions of the cell (x, y from bottom).
    static constexpr float kHeadX = 0.5f;
    static constexpr float kHeadY = 0.68f;
    static constexpr float kHeadRadius = 0.17f;
    // The shirt's box inside the cell.
    static constexpr float kShirtLeft = 0.22f;
    static constexpr float kShirtRight = 0.78f;
    static constexpr float kShirtBottom = 0.08f;
    static constexpr float kShirtTop = 0.5f;
    // A well-mixed number for one part (shirt, skin, hair, wave) of one seat of a crowd.
    static uint32_t SeatHash(uint32_t seed, int row, int seat, uint32_t part);

private:
    static CrowdLook LookFromRows(const std::vector<std::vector<std::string>>& rows, std::string_view where);
    static CrowdLook Complete(const CrowdLook& look);
    static KorvEngine::Color CellColor(const CrowdLook& look, const CrowdLayout& layout, int row, int seat, float cx,
                                       float cy);
};

}  // namespace KorvArt
