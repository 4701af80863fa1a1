/*
 * Helpers that turn design data into what a window shows: a fitting size of the application's icon
 * and a caption without its access-key marks.
 */
#include "forms/FormDesign.h"

#include "platform/AppInfo.h"

namespace forms {

// Keeps the largest listed size not above side: with sizes 16, 32 and 48, side 40 gives 32, and
// side 8 gives 8.
int iconSizeWithin(int side) {
    int best = 0;
    for (const int size : platform::WindowIconSizes) {
        if (size <= side && size > best) {
            best = size;
        }
    }
    return best > 0 ? best : side;
}

std::string plainCaption(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // "Save && E&xit" becomes "Save & Exit"; a lone "&" at the end is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

} // namespace forms
