#pragma once

#include "platform/SettingsStore.h"

namespace platform {

// Settings in the current user's registry: the value named by the key, of type REG_SZ, under
// HKEY_CURRENT_USER\Software\<application>\<section>. Key names and values pass through
// Windows-1252, so every byte from 1 to 255 comes back as it was written, in a name and in a
// value; a value keeps a byte 0 too, whereas a key name holding one is refused. As everywhere in
// the registry, key names compare without regard to case.
class RegistrySettingsStore final : public SettingsStore {
public:
    std::string read(std::string_view application, std::string_view section,
                     std::string_view key) override;
    void write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override;
};

} // namespace platform
