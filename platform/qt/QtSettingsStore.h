#pragma once

#include "platform/SettingsStore.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

class QSettings;

namespace platform {

// Settings on QSettings. In a folder: one INI file per application, "<application>.ini", with
// one group per section. For the current user: that file in the user's configuration folder
// (~/.config on Linux), or the user's registry hive on Windows.
class QtSettingsStore final : public SettingsStore {
public:
    explicit QtSettingsStore(QString folder);
    static QtSettingsStore forCurrentUser();
    ~QtSettingsStore() override;
    QtSettingsStore(QtSettingsStore&&) noexcept;
    QtSettingsStore& operator=(QtSettingsStore&&) noexcept;

    std::string read(std::string_view application, std::string_view section,
                     std::string_view key) override;
    void write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override;

private:
    enum class Location { Folder, Registry };
    QtSettingsStore(Location location, QString folder);

    // The application's settings, loaded on first use. Once they failed to load or to save, they
    // are refused for good: QSettings keeps its first error, and a value it could not save must
    // not be read back as if it had been.
    QSettings& settingsFor(std::string_view application);

    Location location_;
    QString folder_;
    // One QSettings per application for the store's lifetime. QSettings shares parsed files
    // between its objects, so a second object on a damaged file would no longer report it.
    std::map<std::string, std::unique_ptr<QSettings>, std::less<>> opened_;
};

} // namespace platform
