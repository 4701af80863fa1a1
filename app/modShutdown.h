// Shutdown: the one way the application ends.
#pragma once

#include "platform/ProcessExit.h"
#include "ui/Services.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace modShutdown {

class Shutdown {
public:
    Shutdown(ui::OpenWindows& windows, platform::ProcessExit& process);

    // Closes every open window in the order of creation, each one once, and ends the process
    // with status 0. A window's own close handling may call it again: that inner call skips the
    // windows already being closed, closes the rest and ends the process; the outer call then
    // stops. Once the process has been ended, a further call does nothing.
    void EndApplication();

    // The safety net behind the windows' own close handling: ends the application when none of
    // its windows is visible any more.
    void EndIfNoWindowShows();

    bool ended() const { return ended_; }

private:
    // The first open window, in the order of creation, that this routine has not yet closed.
    QWidget* nextToClose() const;

    ui::OpenWindows& windows_;
    platform::ProcessExit& process_;
    std::vector<QPointer<QWidget>> closing_;
    bool ended_ = false;
};

} // namespace modShutdown
