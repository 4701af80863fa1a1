#pragma once

#include <string_view>

namespace platform {

// Whether a browser adapter hands the address on at all: only http and https addresses (the
// scheme in any case) are opened. Anything else, a local path, a file: address or an option-like
// text, is dropped, so the launcher can never be handed a file or a switch.
bool IsWebAddress(std::string_view address);

} // namespace platform
