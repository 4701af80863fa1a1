/*
 * Records the exit status, then asks Qt's event loop to end with it.
 */
#include "platform/qt/QtProcessExit.h"

#include <QCoreApplication>

namespace platform {

void QtProcessExit::exit(int status) {
    status_ = status;
    QCoreApplication::exit(status);
}

} // namespace platform
