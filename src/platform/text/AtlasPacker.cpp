/*
 * Places rectangles left to right on shelves stacked down a page. Reserve tries an existing shelf,
 * then a new one below, then a new page, whose opening forgets the old shelves, so space left on
 * earlier pages is not used again.
 */
#include "platform/text/AtlasPacker.h"

namespace KorvEngine {

AtlasPacker::AtlasPacker(int pageSize, int padding) : _pageSize(pageSize), _padding(padding), _nextShelfY(padding) {}

bool AtlasPacker::Reserve(int width, int height, AtlasSlot& slot) {
    const int paddedWidth = width + _padding;
    const int paddedHeight = height + _padding;
    // Padding counts on both sides: with 16-pixel pages and padding 1, a width of 14 just fits (1
    // + 14 + 1).
    if (width <= 0 || height <= 0 || paddedWidth + _padding > _pageSize || paddedHeight + _padding > _pageSize) {
        return false;
    }
    Shelf* shelf = FindShelf(paddedWidth, paddedHeight);
    if (!shelf) shelf = OpenShelf(paddedHeight);
    if (!shelf) {
        OpenPage();
        shelf = OpenShelf(paddedHeight);
    }
    slot = {_page, shelf->nextX, shelf->y};
    shelf->nextX += paddedWidth;
    return true;
}

AtlasPacker::Shelf* AtlasPacker::FindShelf(int width, int height) {
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        // The lowest fitting shelf wins; a padded height of 10 accepts shelves 10 to 20 high.
        const bool fits = shelf.height >= height && shelf.nextX + width <= _pageSize;
        // A shelf much taller than the glyph would waste its height: leave it to taller glyphs.
        const bool snug = height * 2 >= shelf.height;
        if (fits && snug && (!best || shelf.height < best->height)) best = &shelf;
    }
    return best;
}

AtlasPacker::Shelf* AtlasPacker::OpenShelf(int height) {
    if (_nextShelfY + height > _pageSize) return nullptr;
    _shelves.push_back({_nextShelfY, height, _padding});
    _nextShelfY += height;
    return &_shelves.back();
}

void AtlasPacker::OpenPage() {
    ++_page;
    _shelves.clear();
    _nextShelfY = _padding;
}

}  // namespace KorvEngine
