// Names the program shows and stores under.
#pragma once

#include <string_view>

namespace platform {

// Caption of every message box.
inline constexpr std::string_view ApplicationTitle = "Ravoz Heart Attack Risk Calculator";
// Title of every window.
inline constexpr std::string_view WindowCaption = "Ravoz Heart Attack Risk Calculator v1.25";
// Base name of the executable, and the application name in the settings store.
inline constexpr std::string_view ExecutableName = "DuridOrurOviriViruvoVivaZuradevodi";

} // namespace platform
