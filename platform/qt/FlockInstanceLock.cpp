/*
 * Takes and keeps a single-instance lock. tryAcquire opens the lock file and flock()s it without
 * waiting, then keeps the descriptor open until destruction; defaultPath names the file in Qt's
 * runtime folder.
 */
#include "platform/qt/FlockInstanceLock.h"

#include "platform/AppInfo.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FlockInstanceLock::FlockInstanceLock(std::string path) : path_(std::move(path)) {}

FlockInstanceLock::~FlockInstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

InstanceLock::Result FlockInstanceLock::tryAcquire() {
    // Once the lock is held, later calls report success without opening or locking again.
    if (fd_ >= 0) {
        return Result::Acquired;
    }
    if (path_.empty()) {
        return Result::Unavailable;
    }
    int fd = -1;
    do {
        fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return Result::Unavailable;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is read before close(), which may overwrite it. Only EWOULDBLOCK means another
        // process holds the lock; any other failure is reported as Unavailable.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldByAnother : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

std::string FlockInstanceLock::defaultPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the path is empty, and tryAcquire then reports Unavailable.
    if (folder.isEmpty()) {
        return {};
    }
    const QString name =
        QString::fromLatin1(ExecutableName.data(), static_cast<qsizetype>(ExecutableName.size())) +
        QStringLiteral(".lock");
    return QDir(folder).filePath(name).toStdString();
}

} // namespace platform
