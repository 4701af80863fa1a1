#include "platform/win32/ShellBrowser.h"
#include "tests/links/LongestReferral.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The stand-in xdg-open that wine's browser launcher finds first on PATH appends its argument
// count and its arguments, one per line, to this file in the test's working folder.
constexpr char Log[] = "xdg-open.log";
// Before that, the Unix folder it runs in.
constexpr char FolderLog[] = "xdg-open.folder";

std::string contents(const char* name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string logContents() {
    return contents(Log);
}

// The Windows name wine gives a Unix path, or "" where that cannot be asked.
std::wstring windowsName(const std::string& unixPath) {
    using Convert = WCHAR*(CDECL*)(const char*);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    WCHAR* name = convert ? convert(unixPath.c_str()) : nullptr;
    if (!name) {
        return {};
    }
    std::wstring result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

class ShellBrowserTest : public testing::Test {
protected:
    ShellBrowserTest() {
        DeleteFileA(Log);
        DeleteFileA(FolderLog);
        // Wine's launcher tries these Unix programs in turn: only the stand-in, so that no real
        // browser is ever started.
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineBrowser", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            constexpr wchar_t Browsers[] = L"xdg-open";
            RegSetValueExW(key, L"Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(Browsers),
                           sizeof Browsers);
            RegCloseKey(key);
        }
    }

    // What reached the stand-in once `count` launches have, or after ten seconds.
    static std::string waitForLaunches(int count) {
        std::string log;
        for (int i = 0; i < 200; ++i) {
            log = logContents();
            int launches = 0;
            std::istringstream lines(log);
            for (std::string line; std::getline(lines, line);) {
                launches += line == "--";
            }
            if (launches >= count) {
                break;
            }
            Sleep(50);
        }
        return log;
    }

    platform::ShellBrowser browser;
};

TEST_F(ShellBrowserTest, TheAddressReachesTheBrowserWholeAsOneArgument) {
    struct Case {
        std::string address;
        std::string arrives;
    };
    const std::vector<Case> cases = {
        {"https://www.ravoz.example/ravoz-free-heart-attack-risk-calculator/ssd.php?page=home-page",
         "https://www.ravoz.example/ravoz-free-heart-attack-risk-calculator/"
         "ssd.php?page=home-page"},
        {"https://h.example/ssd.php?page=diroder-refer-a-friend&taf1=Ann%20Lee&taf2=a@b.example",
         "https://h.example/ssd.php?page=diroder-refer-a-friend&taf1=Ann%20Lee&taf2=a@b.example"},
        {"https://h.example/?x=1;y=$(z)&w='q',v#top", "https://h.example/?x=1;y=$(z)&w='q',v#top"},
        // Blanks and quotes would split the command line the browser starts with.
        {"https://h.example/?name=Ann Lee  two", "https://h.example/?name=Ann%20Lee%20%20two"},
        {"https://h.example/?q=\"a b\" --new-window \"c\"",
         "https://h.example/?q=%22a%20b%22%20--new-window%20%22c%22"},
        {"https://h.example/?name=Zo\xc3\xab", "https://h.example/?name=Zo%C3%AB"},
    };
    for (const auto& [address, arrives] : cases) {
        DeleteFileA(Log);
        browser.open(address);
        EXPECT_EQ(waitForLaunches(1), "1\n" + arrives + "\n--\n") << address;
    }
}

// The browser starts in the root folder of drive C, whatever the program's working folder (here
// the test's own): it keeps no folder of the user's busy, such as the one a portable copy was
// unpacked into.
TEST_F(ShellBrowserTest, TheBrowserStartsInTheRootFolder) {
    browser.open("https://h.example/");
    EXPECT_EQ(waitForLaunches(1), "1\nhttps://h.example/\n--\n");
    std::string folder = contents(FolderLog);
    ASSERT_FALSE(folder.empty()) << "the stand-in noted no folder";
    folder.erase(folder.find('\n'));
    EXPECT_EQ(windowsName(folder), L"C:\\") << folder;
}

// An ftp address would reach the stand-in as a web address does. (A file address is left out:
// wine would open the file with a program that stays until the prefix ends.)
TEST_F(ShellBrowserTest, OnlyWebAddressesAreHandedOn) {
    for (const std::string address : {"ftp://h.example/", "--help", "/usr/bin/xdg-open", ""}) {
        browser.open(address);
    }
    browser.open("http://h.example/last");
    // Whatever was handed on before the last address has had its time by the time that arrives,
    // and a little more.
    waitForLaunches(1);
    Sleep(1000);
    EXPECT_EQ(logContents(), "1\nhttp://h.example/last\n--\n");
}

// The longest address the referral form builds, every box full of the characters that grow most,
// reaches the shell whole, with the verb, parameters, folder and showing the program gives it.
TEST(ShellBrowserCall, TheLongestReferralAddressReachesShellExecuteWhole) {
    for (const int bytes : {3, 4}) {
        const std::string address =
            modTellAFriend::BuildReferralAddress(fakes::longestReferral(bytes));
        ASSERT_LE(address.size(), modTellAFriend::LongestReferralAddress);
        std::vector<std::wstring> calls;
        platform::ShellBrowser browser([&](const wchar_t* verb, const wchar_t* file,
                                           const wchar_t* parameters, const wchar_t* folder,
                                           int show) {
            calls.push_back(std::wstring(verb) + L"|" + file + L"|" +
                            (parameters ? parameters : L"(none)") + L"|" + folder + L"|" +
                            std::to_wstring(show));
        });
        browser.open(address);
        const std::wstring wide(address.begin(), address.end());
        EXPECT_EQ(calls, std::vector<std::wstring>{L"open|" + wide + L"|(none)|C:\\|" +
                                                   std::to_wstring(SW_SHOWNORMAL)})
            << bytes;
    }
}

} // namespace
