/*
 * Stores text settings through QSettings, either as one INI file per application in a folder or
 * under the current user's registry key. Each read or write first gets the application's QSettings
 * from settingsFor, which checks the name, opens it on first use and keeps it in opened_. Section
 * and key bytes become one group and one entry name through settingsName, and a value's bytes map
 * one to one onto Latin-1 characters on the way in and back on the way out.
 */
#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {
namespace {

// QSettings reads '/' in a name, and '\' in the registry, as separators of nested groups. Both map
// to characters of the private use area, which no Latin-1 text contains, so every other code is
// handed to QSettings as it is and its own escaping keeps it intact in the file.
constexpr char16_t SeparatorStandIn = 0xF700;

// Turns one section or key name into a single QSettings name, one Latin-1 character per byte, so
// that it can never add a level of nesting; an empty name is refused.
QString settingsName(std::string_view text) {
    if (text.empty()) {
        throw SettingsError("empty section or key name");
    }
    QString name;
    name.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // For example, '/' (0x2F) becomes U+F72F and '\' (0x5C) becomes U+F75C; every other byte
        // becomes the character of the same number.
        name += (c == '/' || c == '\\') ? QChar(SeparatorStandIn + code) : QChar(code);
    }
    return name;
}

QString entryPath(std::string_view section, std::string_view key) {
    // The '/' added here is the only separator QSettings sees, so the section becomes a group that
    // holds the key.
    return settingsName(section) + QLatin1Char('/') + settingsName(key);
}

std::string latin1(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        // Text outside Latin-1, such as text that was put into the file or registry by other
        // means, has no single byte to give back.
        if (c.unicode() > 0xFF) {
            throw SettingsError("stored text is not Latin-1");
        }
        result += static_cast<char>(c.unicode());
    }
    return result;
}

// The application name becomes a file name: it must not lead out of the folder.
QString applicationName(std::string_view application) {
    if (application.empty() || application == "." || application == ".." ||
        application.find_first_of("/\\") != std::string_view::npos) {
        throw SettingsError("unusable application name");
    }
    return QString::fromLatin1(application.data(), static_cast<qsizetype>(application.size()));
}

} // namespace

QtSettingsStore::QtSettingsStore(QString folder)
    : QtSettingsStore(Location::Folder, std::move(folder)) {}

QtSettingsStore::QtSettingsStore(Location location, QString folder)
    : location_(location), folder_(std::move(folder)) {}

QtSettingsStore QtSettingsStore::forCurrentUser() {
#ifdef Q_OS_WIN
    return QtSettingsStore(Location::Registry, {});
#else
    // The configuration location can come back empty; settingsFor then refuses every application
    // of this store.
    return QtSettingsStore(Location::Folder,
                           QStandardPaths::writableLocation(QStandardPaths::ConfigLocation));
#endif
}

QtSettingsStore::~QtSettingsStore() = default;
QtSettingsStore::QtSettingsStore(QtSettingsStore&&) noexcept = default;
QtSettingsStore& QtSettingsStore::operator=(QtSettingsStore&&) noexcept = default;

QSettings& QtSettingsStore::settingsFor(std::string_view application) {
    // The transparent comparator lets the string_view be looked up without building a std::string.
    auto entry = opened_.find(application);
    if (entry == opened_.end()) {
        const QString name = applicationName(application);
        if (location_ == Location::Folder && folder_.isEmpty()) {
            throw SettingsError("no configuration folder");
        }
        auto settings =
            location_ == Location::Registry
                ? std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\") +
                                                  name,
                                              QSettings::NativeFormat)
                : std::make_unique<QSettings>(QDir(folder_).filePath(name + QStringLiteral(".ini")),
                                              QSettings::IniFormat);
        // The QSettings is kept even when its status already shows an error, so the check below
        // refuses the application on this call and on every later one.
        entry = opened_.emplace(std::string(application), std::move(settings)).first;
    }
    if (entry->second->status() != QSettings::NoError) {
        throw SettingsError("settings cannot be read");
    }
    return *entry->second;
}

std::string QtSettingsStore::read(std::string_view application, std::string_view section,
                                  std::string_view key) {
    // A missing entry gives an invalid QVariant and reads as an empty string, the same as an entry
    // that was written empty.
    const QVariant value = settingsFor(application).value(entryPath(section, key));
    if (!value.isValid()) {
        return {};
    }
    if (value.typeId() != QMetaType::QString) {
        throw SettingsError("stored value is not text");
    }
    return latin1(value.toString());
}

void QtSettingsStore::write(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view value) {
    QSettings& settings = settingsFor(application);
    settings.setValue(entryPath(section, key),
                      QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())));
    // sync() writes at once, so status() tells whether this value reached the file or the
    // registry.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw SettingsError("settings cannot be saved");
    }
}

} // namespace platform
