#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether a browser adapter hands the address on at all: only http and https addresses (the
// scheme in any case) are opened. Anything else, a local path, a file: address or an option-like
// text, is dropped, so the launcher can never be handed a file or a switch.
bool isWebAddress(std::string_view address);

// The address with every byte percent-encoded ("%" and two upper-case hex digits) that never
// stands in a web address as it is: control codes, the blank, '"', '<', '>', '`' and each byte of
// a character beyond ASCII (the address is UTF-8). Everything else, '%' included, stays as it is,
// so an address that was already encoded means the same page. An adapter that passes the address
// through a command line uses it: there a blank or a quote would split the address into several
// arguments, and a character beyond ASCII could fall out of the code page on the way.
std::string escapeUnsafeBytes(std::string_view address);

} // namespace platform
