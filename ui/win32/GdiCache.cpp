/*
 * Three caches, each keeping a list of the GDI handles it has created, searched in order by key
 * (face, size, bold and underline for fonts; colour for brushes; pixel size for icons). A handle
 * is created on the first miss and returned on every later hit. The destructors release every
 * listed handle. When creation fails, a stock or system object is returned instead and is not
 * listed, so it is never deleted, and a later call tries creating again.
 */
#include "ui/win32/GdiCache.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"

#include <cmath>

namespace ui::win32 {

FontCache::~FontCache() {
    for (const Entry& entry : entries_) {
        DeleteObject(entry.font);
    }
}

// A non-positive size means the font's own size, and the entry is keyed on that resolved size, so
// get(f) and get(f, f.points) share one handle.
HFONT FontCache::get(const forms::Font& font, double points) {
    if (points <= 0) {
        points = font.points;
    }
    for (const Entry& entry : entries_) {
        if (entry.face == font.face && entry.points == points && entry.bold == font.bold &&
            entry.underline == font.underline) {
            return entry.font;
        }
    }
    LOGFONTW description{};
    if (font.face.empty()) {
        // The message font already has its face and height for this DPI; only a positive size
        // below replaces that height.
        description = messageFont(dpi_);
        if (font.bold) {
            description.lfWeight = FW_BOLD;
        }
    } else {
        description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
        description.lfCharSet = DEFAULT_CHARSET;
        description.lfOutPrecision = OUT_DEFAULT_PRECIS;
        description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        description.lfQuality = DEFAULT_QUALITY;
        description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        lstrcpynW(description.lfFaceName, toWide(font.face).c_str(), LF_FACESIZE);
    }
    // With no size at all, a named face keeps lfHeight 0, the system's default height; for example
    // 9 points at 96 DPI gives 9*96/72 = 12, so lfHeight -12.
    if (points > 0) {
        // The character height, negative as CreateFont takes it; sizes such as 8.25 points are
        // rounded to the nearest pixel.
        description.lfHeight = -static_cast<LONG>(std::lround(points * dpi_ / 72.0));
    }
    description.lfUnderline = font.underline ? TRUE : FALSE;
    HFONT made = CreateFontIndirectW(&description);
    if (!made) {
        // Not kept in the list, so the destructor never deletes this stock font.
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    entries_.push_back({std::string(font.face), points, font.bold, font.underline, made});
    return made;
}

BrushCache::~BrushCache() {
    for (const auto& [colour, brush] : brushes_) {
        DeleteObject(brush);
    }
}

HBRUSH BrushCache::get(COLORREF colour) {
    for (const auto& [made, brush] : brushes_) {
        if (made == colour) {
            return brush;
        }
    }
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush) {
        // A stock brush, not listed, so it is never deleted.
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    brushes_.emplace_back(colour, brush);
    return brush;
}

IconCache::~IconCache() {
    for (const auto& [size, icon] : icons_) {
        DestroyIcon(icon);
    }
}

HICON IconCache::get(int size) {
    for (const auto& [made, icon] : icons_) {
        if (made == size) {
            return icon;
        }
    }
    auto* icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(ApplicationIconResource),
                                               IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon) {
        // Shared by the system: never destroyed, so not kept in the list.
        return LoadIconW(nullptr, IDI_APPLICATION);
    }
    icons_.emplace_back(size, icon);
    return icon;
}

} // namespace ui::win32
