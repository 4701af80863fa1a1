#include "platform/posix/IniSettingsStore.h"

#include "platform/posix/IniDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

// '/' and '\' in names map to characters of the private use area, which no Latin-1 text holds.
constexpr char16_t SeparatorStandIn = 0xF700;

// The temporary file of a write: ".<application>.ini.partial-" and six letters or digits. Only
// names of that form are removed as the leftovers of writes that never finished.
constexpr std::string_view PartialInfix = ".ini.partial-";
constexpr std::size_t PartialTagLength = 6;
constexpr std::string_view TagCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A file descriptor that is closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    // Closes now; false when the close reports an error, as some file systems report a write
    // that failed only then.
    bool close() { return ::close(release()) == 0; }

private:
    int fd_;
};

// A temporary file beside the settings file, removed again unless it took the settings file's
// place.
class PartialFile {
public:
    explicit PartialFile(std::string path) : path_(std::move(path)) {}
    ~PartialFile() {
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

int openPath(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void sleepFor(std::chrono::milliseconds time) {
    const timespec wait{0, static_cast<long>(std::chrono::nanoseconds(time).count())};
    ::nanosleep(&wait, nullptr);
}

// Up to `limit` bytes from `fd`. Stops early at the end, and where a pipe has nothing more to
// give at the moment, so that neither a large file nor an endless device is read whole.
std::string readAtMost(int fd, std::size_t limit) {
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < limit) {
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            throw SettingsError("settings cannot be read");
        }
    }
    return bytes;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EINTR) {
            throw SettingsError("settings cannot be saved");
        }
    }
}

std::u16string nameText(std::string_view name) {
    if (name.empty()) {
        throw SettingsError("empty section or key name");
    }
    std::u16string text;
    text.reserve(name.size());
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        text += static_cast<char16_t>(c == '/' || c == '\\' ? SeparatorStandIn + code : code);
    }
    return text;
}

std::u16string latin1Text(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (const char c : text) {
        result += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return result;
}

std::string storedText(const IniDocument& document, std::u16string_view section,
                       std::u16string_view key) {
    const IniDocument::Value* value = document.find(section, key);
    if (value == nullptr || value->elements.front().kind == IniDocument::Element::Kind::Invalid) {
        return {};
    }
    if (value->list || value->elements.front().kind != IniDocument::Element::Kind::Text) {
        throw SettingsError("stored value is not text");
    }
    std::string result;
    result.reserve(value->elements.front().text.size());
    for (const char16_t c : value->elements.front().text) {
        if (c > 0xFF) {
            throw SettingsError("stored text is not Latin-1");
        }
        result += static_cast<char>(static_cast<unsigned char>(c));
    }
    return result;
}

// The folder, made with every missing folder on its way, private to the user as the XDG base
// directory rules ask.
void makeFolder(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        std::size_t slash = folder.find('/', 1);
        for (;;) {
            const std::string part = folder.substr(0, slash);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                throw SettingsError("the configuration folder cannot be made");
            }
            if (slash == std::string::npos) {
                break;
            }
            slash = folder.find('/', slash + 1);
        }
        if (::stat(folder.c_str(), &status) != 0) {
            throw SettingsError("the configuration folder cannot be made");
        }
    }
    if (!S_ISDIR(status.st_mode)) {
        throw SettingsError("the configuration folder is not a folder");
    }
}

// The writers' lock: an flock() on the lock file, which the holder removes before letting go.
// A writer that got the lock on a file removed meanwhile locks the new one instead.
class WriteLock {
public:
    explicit WriteLock(std::string path) : path_(std::move(path)) {
        const auto deadline = std::chrono::steady_clock::now() + IniSettingsStore::LockWait;
        for (;;) {
            struct stat status {};
            if (::lstat(path_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
                throw SettingsError("the settings lock is not a file");
            }
            // Read-only and non-blocking: a pipe put in its place cannot hold the open up.
            Descriptor fd(
                openPath(path_, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
            struct stat held {};
            if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) {
                throw SettingsError("the settings lock cannot be opened");
            }
            while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
                if (errno == EINTR) {
                    continue;
                }
                if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                    throw SettingsError("the settings are locked by another writer");
                }
                sleepFor(std::chrono::milliseconds(5));
            }
            if (::lstat(path_.c_str(), &status) == 0 && sameFile(status, held)) {
                fd_ = fd.release();
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                throw SettingsError("the settings are locked by another writer");
            }
        }
    }
    ~WriteLock() {
        struct stat held {};
        struct stat current {};
        if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &current) == 0 &&
            sameFile(held, current)) {
            ::unlink(path_.c_str());
        }
        ::close(fd_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    std::string path_;
    int fd_ = -1;
};

bool isPartialName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + PartialTagLength || !name.starts_with(prefix)) {
        return false;
    }
    name.remove_prefix(prefix.size());
    return name.find_first_not_of(TagCharacters) == std::string_view::npos;
}

// Removes the temporary files of earlier writes that never finished. Called with the lock held,
// so that no write still under way loses its file.
void removeLeftovers(const std::string& folder, const std::string& partialPrefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat status {};
        if (isPartialName(entry->d_name, partialPrefix) &&
            ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

std::uint64_t freshSeed() {
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed)) {
        seed = static_cast<std::uint64_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<std::uint64_t>(::getpid()) << 40);
    }
    return seed;
}

// What the settings path holds now: nothing, or a regular file (its status in `existing`).
// Anything else is never replaced.
bool regularFileAt(const std::string& path, struct stat& existing) {
    if (::lstat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT) {
            throw SettingsError("the settings file cannot be examined");
        }
        return false;
    }
    if (!S_ISREG(existing.st_mode)) {
        throw SettingsError("the settings path is not a regular file");
    }
    return true;
}

// Puts `bytes` in place of the file at `path` (keeping its permissions), or throws and leaves it
// as it was.
void replaceFile(const std::string& folder, const std::string& partialPrefix,
                 const std::string& path, std::string_view bytes, const struct stat* existing) {
    std::mt19937_64 random(freshSeed());
    std::uniform_int_distribution<std::size_t> pick(0, TagCharacters.size() - 1);
    std::string partial;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        partial = folder + '/' + partialPrefix;
        for (std::size_t i = 0; i < PartialTagLength; ++i) {
            partial += TagCharacters[pick(random)];
        }
        // Permissions as for any new file: 0666 less the umask.
        fd = openPath(partial, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        throw SettingsError("the settings folder cannot be written");
    }
    Descriptor file(fd);
    PartialFile written(std::move(partial));
    if (existing != nullptr && ::fchmod(file.get(), existing->st_mode & 0777) != 0) {
        throw SettingsError("the settings cannot be saved");
    }
    writeAll(file.get(), bytes);
    if (::fsync(file.get()) != 0 || !file.close()) {
        throw SettingsError("the settings cannot be saved");
    }
    // Checked again just before: whatever took the file's place meanwhile is not replaced.
    struct stat now {};
    if (regularFileAt(path, now) != (existing != nullptr) ||
        (existing != nullptr && !sameFile(now, *existing))) {
        throw SettingsError("the settings file changed while it was written");
    }
    if (::rename(written.path().c_str(), path.c_str()) != 0) {
        throw SettingsError("the settings cannot be saved");
    }
    written.keep();
    // The rename itself reaches the disk with the folder.
    const int folderFd = openPath(folder, O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string passwordDatabaseHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (std::size_t{1} << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || !isAbsolute(found->pw_dir)) {
        return {};
    }
    return found->pw_dir;
}

} // namespace

IniSettingsStore::IniSettingsStore(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') {
        folder_.pop_back();
    }
}

IniSettingsStore IniSettingsStore::forCurrentUser() {
    return IniSettingsStore(currentUserFolder());
}

std::string IniSettingsStore::currentUserFolder() {
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); isAbsolute(configHome)) {
        return configHome;
    }
    const char* homeVariable = std::getenv("HOME");
    std::string home =
        isAbsolute(homeVariable) ? std::string(homeVariable) : passwordDatabaseHome();
    if (home.empty()) {
        return {};
    }
    while (!home.empty() && home.back() == '/') {
        home.pop_back();
    }
    return home + "/.config";
}

std::string IniSettingsStore::filePath(std::string_view application) const {
    // The application name becomes a file name: it must not lead out of the folder.
    if (application.empty() || application == "." || application == ".." ||
        application.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw SettingsError("unusable application name");
    }
    if (folder_.empty()) {
        throw SettingsError("no configuration folder");
    }
    return folder_ + '/' + std::string(application) + ".ini";
}

std::string IniSettingsStore::read(std::string_view application, std::string_view section,
                                   std::string_view key) {
    const std::string path = filePath(application);
    const std::u16string sectionName = nameText(section);
    const std::u16string keyName = nameText(key);

    // Through a link, too; non-blocking, so that a pipe without a writer reads as empty.
    const int fd = openPath(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        throw SettingsError("settings cannot be read");
    }
    const Descriptor file(fd);
    const std::string bytes = readAtMost(file.get(), MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        return {};
    }
    const auto document = IniDocument::parse(bytes);
    if (!document) {
        throw SettingsError("settings are damaged");
    }
    return storedText(*document, sectionName, keyName);
}

void IniSettingsStore::write(std::string_view application, std::string_view section,
                             std::string_view key, std::string_view value) {
    const std::string path = filePath(application);
    const std::u16string sectionName = nameText(section);
    const std::u16string keyName = nameText(key);

    makeFolder(folder_);
    const WriteLock lock(path + ".lock");
    const std::string partialPrefix = '.' + std::string(application) + std::string(PartialInfix);
    removeLeftovers(folder_, partialPrefix);

    struct stat existing {};
    const bool exists = regularFileAt(path, existing);
    IniDocument document;
    if (exists) {
        const int fd = openPath(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        struct stat opened {};
        if (fd < 0) {
            throw SettingsError("settings cannot be read");
        }
        const Descriptor file(fd);
        if (::fstat(file.get(), &opened) != 0 || !sameFile(opened, existing)) {
            throw SettingsError("the settings file changed while it was read");
        }
        const std::string bytes = readAtMost(file.get(), MaxFileSize + 1);
        // A larger file is none the store wrote: it is replaced whole.
        if (bytes.size() <= MaxFileSize) {
            auto parsed = IniDocument::parse(bytes);
            if (!parsed) {
                throw SettingsError("settings are damaged");
            }
            document = std::move(*parsed);
        }
    }
    document.setText(sectionName, keyName, latin1Text(value));
    std::string bytes = document.text();
    if (bytes.size() > MaxFileSize) {
        // The other entries leave the new one no room: rather than write a file the next read
        // would take as damaged, keep the new entry alone.
        IniDocument alone;
        alone.setText(sectionName, keyName, latin1Text(value));
        bytes = alone.text();
        if (bytes.size() > MaxFileSize) {
            throw SettingsError("the value is too large to be saved");
        }
    }
    replaceFile(folder_, partialPrefix, path, bytes, exists ? &existing : nullptr);
}

} // namespace platform
