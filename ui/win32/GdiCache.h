// The fonts, brushes and icons a window draws with: each made once, when first asked for, and
// released with the cache.
#pragma once

#include "forms/FormDesign.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ui::win32 {

// The application icon in the program's resources (the Windows resources of data/windows).
inline constexpr int ApplicationIconResource = 1;

// Fonts at one DPI. A font of the design with an empty face is the system's message font; its
// size in points, when it names one, and its style apply to it all the same.
class FontCache {
public:
    explicit FontCache(int dpi) : dpi_(dpi) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // `font` at `points` (its own size where `points` is 0).
    HFONT get(const forms::Font& font, double points = 0);
    int dpi() const { return dpi_; }

private:
    struct Entry {
        std::string face;
        double points;
        bool bold, underline;
        HFONT font;
    };
    int dpi_;
    std::vector<Entry> entries_;
};

class BrushCache {
public:
    BrushCache() = default;
    ~BrushCache();
    BrushCache(const BrushCache&) = delete;
    BrushCache& operator=(const BrushCache&) = delete;

    HBRUSH get(COLORREF colour);

private:
    std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
};

// The application icon at the sizes asked for. Where the program has no icon resource, the
// system's application icon stands in.
class IconCache {
public:
    IconCache() = default;
    ~IconCache();
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    HICON get(int size);

private:
    std::vector<std::pair<int, HICON>> icons_;
};

} // namespace ui::win32
