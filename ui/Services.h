// What the windows need from the rest of the program, handed to each window as it is created.
#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace ui {

// Every window of the program that is open, in the order of creation. A window that has been
// destroyed drops out of the list by itself.
class OpenWindows {
public:
    void add(QWidget* window) {
        // The windows destroyed since the last one was added leave the list here, so that it does
        // not grow with every About box ever opened.
        std::erase_if(windows_, [](const QPointer<QWidget>& open) { return open.isNull(); });
        windows_.emplace_back(window);
    }

    std::vector<QWidget*> live() const {
        std::vector<QWidget*> result;
        for (const auto& window : windows_) {
            if (window) {
                result.push_back(window);
            }
        }
        return result;
    }

    // How many windows the list keeps, destroyed ones not yet dropped included.
    std::size_t kept() const { return windows_.size(); }

private:
    std::vector<QPointer<QWidget>> windows_;
};

struct Services {
    platform::MessageBoxes& messages;
    platform::Browser& browser;
    platform::RandomSource& random;
    platform::Clock& clock;
    OpenWindows& windows;
    // Ends the application; handed in by the application shell.
    std::function<void()> endApplication;
};

} // namespace ui
