#include "platform/qt/SystemBrowser.h"

#include "platform/WebAddress.h"

#include <QString>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <QProcess>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace platform {

void SystemBrowser::open(const std::string& address) {
    if (!isWebAddress(address)) {
        return;
    }
    const QString text = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
#ifdef Q_OS_LINUX
    // No working directory is passed: the program's own stays in force, whereas one that does not
    // exist would make the launch fail. The result is of no interest.
    QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{text});
#else
    QDesktopServices::openUrl(QUrl(text, QUrl::TolerantMode));
#endif
}

} // namespace platform
