#pragma once

#include "platform/Browser.h"

#include <functional>

namespace platform {

// Opens web addresses with the shell (ShellExecute), which hands them to the program the user
// chose for web pages. It returns at once and never reports a failure.
class ShellBrowser final : public Browser {
public:
    // ShellExecuteW's call without its window: verb, file, parameters, working folder and how
    // to show the program. A test puts a stand-in in its place to see what the shell gets.
    using ShellExecuteCall =
        std::function<void(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                           const wchar_t* folder, int show)>;

    ShellBrowser();
    explicit ShellBrowser(ShellExecuteCall shellExecute) : shellExecute_(std::move(shellExecute)) {}

    // Only web addresses are opened (isWebAddress in platform/WebAddress.h). The shell starts the
    // browser through a command line, so the address goes with its unsafe bytes percent-encoded
    // (escapeUnsafeBytes): the browser gets the whole address as one argument and reads the same
    // page from it.
    void open(const std::string& address) override;

private:
    ShellExecuteCall shellExecute_;
};

} // namespace platform
