// The settings text encoding: every key name and value passes through it on its way to and from
// the settings store.
#pragma once

#include "platform/AppInfo.h"

#include <string>
#include <string_view>

namespace modSettings {

// The application name and section the program's settings live under, both stored as they are.
inline constexpr std::string_view ApplicationName = platform::ExecutableName;
inline constexpr std::string_view Section = "Settings";

// Texts are byte strings whose chars are Latin-1 codes. EncodeSetting adds 85 to each code and
// drops a character whose code would pass 255; DecodeSetting subtracts 85 and drops a character
// whose code would fall below 0. Text made of codes 0 to 170 decodes back to itself.
std::string EncodeSetting(std::string_view text);
std::string DecodeSetting(std::string_view text);

} // namespace modSettings
