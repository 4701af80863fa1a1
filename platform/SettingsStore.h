#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The store could not be read or written: the file cannot be opened, cannot be parsed, holds
// something other than text under the key, or the new value could not be saved.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The current user's persistent settings, addressed by application name, section and key.
// Keys and values are byte strings whose chars are Latin-1 codes (0 to 255); every code comes
// back as it was written. The application and section names are plain file-name-safe ASCII.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value; empty when the entry does not exist. Throws SettingsError.
    virtual std::string read(std::string_view application, std::string_view section,
                             std::string_view key) = 0;
    // Creates the entry or replaces its value, and saves it. Throws SettingsError.
    virtual void write(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view value) = 0;
};

} // namespace platform
