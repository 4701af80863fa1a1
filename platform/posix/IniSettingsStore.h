#pragma once

#include "platform/SettingsStore.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

// Settings in one INI file per application, "<folder>/<application>.ini", with one section per
// section name (see IniDocument for the text). Keys and values map to UTF-16 code for code, except
// that '/' and '\' in a section or key name become U+F72F and U+F75C, so that no name reads as a
// path of nested sections.
//
// A write can only replace the file whole or leave it as it was: the new text goes to a temporary
// file ".<application>.ini.partial-XXXXXX" in the same folder, which is flushed to the disk and
// then renamed over the settings file (a write also removes the temporary files of writes killed
// midway). Writers take turns through an flock() on "<application>.ini.lock", waited for LockWait
// at most and removed by its holder when done; the kernel drops the lock when its holder ends, so
// a lock file left by a crash is taken at once. Reads take no lock. Only a regular file is ever
// replaced: a symbolic link (wherever it points), a folder, a device or a pipe in its place is
// read where it can be but never written through or replaced. A file that is no INI text is
// reported on reading and writing and left alone. A file larger than MaxFileSize is none the
// store wrote: it is read no further, its values are ignored and the next write replaces it.
// Every failure throws SettingsError and leaves the file untouched.
class IniSettingsStore final : public SettingsStore {
public:
    // The largest file the store reads and writes; its own files take a few hundred bytes.
    static constexpr std::size_t MaxFileSize = 64 * 1024;
    // How long a write waits for another writer to finish before giving up.
    static constexpr std::chrono::milliseconds LockWait{250};

    // A store in `folder`, which a write creates when missing. An empty folder is no store:
    // every call throws SettingsError.
    explicit IniSettingsStore(std::string folder);
    // The store in the current user's configuration folder.
    static IniSettingsStore forCurrentUser();
    // $XDG_CONFIG_HOME; else the ".config" folder in $HOME, or in the home folder the password
    // database gives for the user. Relative paths are ignored. Empty when no folder is known.
    static std::string currentUserFolder();

    const std::string& folder() const { return folder_; }

    std::string read(std::string_view application, std::string_view section,
                     std::string_view key) override;
    void write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override;

private:
    std::string filePath(std::string_view application) const;

    std::string folder_;
};

} // namespace platform
