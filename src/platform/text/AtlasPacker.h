#pragma once

#include <vector>

namespace KorvEngine {

// Where a rectangle went in the atlas: its page and its upper-left pixel (rows counted from the top).
struct AtlasSlot {
    int page = 0;
    int x = 0;
    int y = 0;
};

// Finds room for glyph bitmaps on square atlas pages, shelf by shelf (rows of glyphs of similar
// height), and opens a new page when the current one is full. Never moves what it placed, so the
// texture coordinates handed out stay right.
class AtlasPacker {
public:
    // Packs pages of pageSize × pageSize pixels, keeping padding pixels free around each rectangle.
    explicit AtlasPacker(int pageSize, int padding = 1);

    // Reserves room for a rectangle; false when it is larger than a page can ever hold.
    bool Reserve(int width, int height, AtlasSlot& slot);
    // How many pages are in use (the first exists from the start).
    int pageCount() const { return _page + 1; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };

    Shelf* FindShelf(int width, int height);
    Shelf* OpenShelf(int height);
    void OpenPage();

    int _pageSize;
    int _padding;
    int _page = 0;
    int _nextShelfY = 0;
    std::vector<Shelf> _shelves;  // of the current page
};

}  // namespace KorvEngine
