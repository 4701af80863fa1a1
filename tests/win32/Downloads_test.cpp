// What a Windows user downloads: the program as shipped and its installer carry the program's
// resources, and the installer installs for the current user and its uninstaller takes all of it
// away again, run in the test's wine prefix as a user would run them.
//
// Usage: downloads_test [GoogleTest options] PROGRAM INSTALLER UNINSTALLER
// PROGRAM, INSTALLER and UNINSTALLER are the paths of the shipped program, of the installer and
// of the uninstaller it carries, Windows paths or, under wine, Unix paths. This test program links
// the program's resources: what the shipped files carry is compared with its own.
#include "platform/AppInfo.h"
#include "platform/win32/MutexInstanceLock.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring shippedProgram;
std::wstring installer;
std::wstring uninstallerFile;

std::wstring widen(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

const std::wstring productName = widen(platform::ApplicationTitle);
const std::wstring programFileName = widen(platform::ExecutableName) + L".exe";
const std::wstring uninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + widen(platform::ExecutableName);
const std::wstring settingsKey = L"Software\\" + widen(platform::ExecutableName) + L"\\Settings";

// A command-line path as Windows names it: wine hands over Unix paths as they are.
std::wstring windowsPath(const char* path) {
    using DosName = WCHAR*(CDECL*)(LPCSTR);
    // Through a function type without parameters, which any function pointer may take on.
    const auto dosName = reinterpret_cast<DosName>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (dosName && path[0] == '/') {
        if (WCHAR* converted = dosName(path)) {
            std::wstring result(converted);
            HeapFree(GetProcessHeap(), 0, converted);
            return result;
        }
    }
    return widen(path);
}

std::wstring fileName(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

std::wstring knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        CoTaskMemFree(path);
        return {};
    }
    std::wstring result(path);
    CoTaskMemFree(path);
    return result;
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string contents(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names in a folder, without "." and "..".
std::set<std::wstring> folderContents(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.insert(name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Runs a command line and waits for it; its exit code, or nullopt when it did not start or end.
std::optional<DWORD> run(const std::wstring& commandLine) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    std::optional<DWORD> code;
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &exitCode)) {
        code = exitCode;
    }
    CloseHandle(process.hProcess);
    return code;
}

std::wstring inQuotes(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

bool keyExists(const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

std::optional<std::wstring> registryText(const std::wstring& key, const wchar_t* name) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text.data(),
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    text.resize(wcslen(text.c_str()));
    return text;
}

std::optional<DWORD> registryNumber(const std::wstring& key, const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// Where a shortcut leads, or nothing when it cannot be read.
std::wstring shortcutTarget(const std::wstring& shortcut) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return {};
    }
    std::wstring target;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) &&
            SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH))) {
            target = path;
        }
        file->Release();
    }
    link->Release();
    return target;
}

// A file's resources, read without running anything of it.
class Resources {
public:
    explicit Resources(const std::wstring& path)
        : module_(path.empty()
                      ? GetModuleHandleW(nullptr)
                      : LoadLibraryExW(path.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)),
          loaded_(!path.empty()) {}
    ~Resources() {
        if (loaded_ && module_) {
            FreeLibrary(module_);
        }
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    bool loaded() const { return module_ != nullptr; }

    std::string_view get(const wchar_t* type, WORD id) const {
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (!found) {
            return {};
        }
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return {data, SizeofResource(module_, found)};
    }

    // The images of the first icon group, by their size in pixels.
    std::vector<std::pair<int, std::string_view>> iconImages() const {
        std::vector<std::pair<int, std::string_view>> images;
        const std::string_view group = get(RT_GROUP_ICON, firstIconGroup());
        // A header of three WORDs, then a 14-byte entry per image: its width first, the
        // resource number of its image last.
        if (group.size() < 6) {
            return images;
        }
        const auto word = [&](std::size_t at) {
            return static_cast<WORD>(static_cast<unsigned char>(group[at]) |
                                     static_cast<unsigned char>(group[at + 1]) << 8);
        };
        const WORD count = word(4);
        for (std::size_t entry = 6; entry + 14 <= group.size() && images.size() < count;
             entry += 14) {
            const int width = static_cast<unsigned char>(group[entry]);
            images.emplace_back(width == 0 ? 256 : width, get(RT_ICON, word(entry + 12)));
        }
        return images;
    }

private:
    // The icon Windows shows for a file is its first icon group, whatever its number.
    WORD firstIconGroup() const {
        WORD first = 0;
        EnumResourceNamesW(
            module_, RT_GROUP_ICON,
            [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
                if (!IS_INTRESOURCE(name)) {
                    return TRUE;
                }
                *reinterpret_cast<WORD*>(found) =
                    static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
                return FALSE;
            },
            reinterpret_cast<LONG_PTR>(&first));
        return first;
    }

    HMODULE module_;
    bool loaded_;
};

TEST(ShippedProgram, CarriesTheProgramsIconVersionAndManifest) {
    const Resources own(L"");
    const Resources shipped(shippedProgram);
    ASSERT_TRUE(shipped.loaded()) << "cannot read " << testing::PrintToString(shippedProgram);
    for (const auto& [name, type] : {std::pair{"manifest", RT_MANIFEST}, {"version", RT_VERSION}}) {
        ASSERT_FALSE(own.get(type, 1).empty()) << name;
        EXPECT_EQ(shipped.get(type, 1), own.get(type, 1)) << name;
    }
    const auto images = own.iconImages();
    ASSERT_EQ(images.size(), 7u);
    EXPECT_EQ(shipped.iconImages(), images);
}

TEST(Installer, ShowsTheProgramsIconAndAsksForNoAdministratorRights) {
    const Resources setup(installer);
    ASSERT_TRUE(setup.loaded()) << "cannot read " << testing::PrintToString(installer);
    // The installer keeps the sizes it can show; each is the program's own image.
    const auto own = Resources(L"").iconImages();
    const auto images = setup.iconImages();
    ASSERT_FALSE(images.empty());
    for (const auto& image : images) {
        EXPECT_NE(std::find(own.begin(), own.end(), image), own.end()) << image.first;
    }
    const std::string_view manifest = setup.get(RT_MANIFEST, 1);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string_view::npos) << manifest;
}

// A text of the version information, in the first language and code page it lists, as Explorer
// reads it.
std::wstring versionText(const std::vector<BYTE>& info, const wchar_t* name) {
    WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < 2 * sizeof(WORD)) {
        return L"(no translation)";
    }
    wchar_t block[32];
    swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    wchar_t* value = nullptr;
    const std::wstring path = block + std::wstring(name);
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        !value) {
        return L"(missing)";
    }
    return value;
}

// What Explorer shows in a file's properties.
struct Download {
    const char* name;
    const std::wstring* path;
    std::wstring description;
};

void PrintTo(const Download& download, std::ostream* out) {
    *out << download.name;
}

class DownloadedFile : public testing::TestWithParam<Download> {};

TEST_P(DownloadedFile, NamesTheProductItsMakerAndVersion) {
    const std::wstring& path = *GetParam().path;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string_view version = platform::ApplicationVersion;
    const DWORD major = std::stoul(std::string(version.substr(0, version.find('.'))));
    const DWORD minor = std::stoul(std::string(version.substr(version.find('.') + 1)));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(minor, major));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(minor, major));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    EXPECT_EQ(versionText(info, L"ProductName"), productName);
    EXPECT_EQ(versionText(info, L"CompanyName"), L"Ravoz");
    EXPECT_EQ(versionText(info, L"FileDescription"), GetParam().description);
    EXPECT_EQ(versionText(info, L"ProductVersion"), widen(version) + L".0.0");
    EXPECT_EQ(versionText(info, L"OriginalFilename"), fileName(path));
}

INSTANTIATE_TEST_SUITE_P(Downloads, DownloadedFile,
                         testing::Values(Download{"program", &shippedProgram, productName},
                                         Download{"installer", &installer, productName + L" Setup"},
                                         Download{"uninstaller", &uninstallerFile,
                                                  productName + L" Uninstall"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An installation, one folder.
class Installation {
public:
    explicit Installation(std::wstring folder) : folder_(std::move(folder)) {}

    const std::wstring& folder() const { return folder_; }
    std::wstring program() const { return folder_ + L"\\" + programFileName; }
    std::wstring uninstaller() const { return folder_ + L"\\Uninstall.exe"; }

    // Runs the installer silently, into the folder unless it is the default one.
    std::optional<DWORD> install(bool defaultFolder = false) const {
        return run(inQuotes(installer) + L" /S" + (defaultFolder ? L"" : L" /D=" + folder_));
    }

    // Runs the uninstaller silently, as the entry's quiet uninstall command does.
    std::optional<DWORD> uninstall() const { return run(inQuotes(uninstaller()) + L" /S"); }

private:
    std::wstring folder_;
};

std::wstring shortcut() {
    return knownFolder(FOLDERID_Programs) + L"\\" + productName + L".lnk";
}

// Whether a file or folder is gone, or goes within 10 seconds.
bool goneWithin10Seconds(const std::wstring& path) {
    for (int waited = 0; exists(path) && waited < 10000; waited += 50) {
        Sleep(50);
    }
    return !exists(path);
}

// How a user installs: into the folder the installer offers, or one they choose.
struct InstallCase {
    const char* name;
    bool defaultFolder;
};

void PrintTo(const InstallCase& how, std::ostream* out) {
    *out << how.name;
}

class InstallForTheUser : public testing::TestWithParam<InstallCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(keyExists(uninstallKey)) << "an earlier installation is left";
        ASSERT_FALSE(exists(shortcut())) << "an earlier shortcut is left";
    }
};

TEST_P(InstallForTheUser, InstallsEverythingAndTheUninstallerRemovesIt) {
    const Installation installed(
        GetParam().defaultFolder
            ? knownFolder(FOLDERID_LocalAppData) + L"\\Programs\\" + productName
            : knownFolder(FOLDERID_LocalAppData) + L"\\Temp\\chosen folder\\Heart risk");
    ASSERT_FALSE(exists(installed.folder()));
    ASSERT_EQ(installed.install(GetParam().defaultFolder), 0u);

    // The program, identical to the one shipped, and the uninstaller: nothing else.
    EXPECT_EQ(folderContents(installed.folder()),
              (std::set<std::wstring>{programFileName, L"Uninstall.exe"}));
    EXPECT_TRUE(contents(installed.program()) == contents(shippedProgram));
    EXPECT_TRUE(contents(installed.uninstaller()) == contents(uninstallerFile));
    EXPECT_EQ(shortcutTarget(shortcut()), installed.program());

    // The entry of the installed apps list.
    const std::wstring uninstaller = inQuotes(installed.uninstaller());
    for (const auto& [name, expected] :
         std::initializer_list<std::pair<const wchar_t*, std::wstring>>{
             {L"DisplayName", productName},
             {L"DisplayVersion", widen(platform::ApplicationVersion)},
             {L"Publisher", L"Ravoz"},
             {L"DisplayIcon", inQuotes(installed.program()) + L",0"},
             {L"InstallLocation", installed.folder()},
             {L"UninstallString", uninstaller},
             {L"QuietUninstallString", uninstaller + L" /S"},
         }) {
        EXPECT_EQ(registryText(uninstallKey, name), expected) << testing::PrintToString(name);
    }
    EXPECT_EQ(registryNumber(uninstallKey, L"NoModify"), 1u);
    EXPECT_EQ(registryNumber(uninstallKey, L"NoRepair"), 1u);
    const auto kilobytes =
        (contents(installed.program()).size() + contents(installed.uninstaller()).size()) / 1024;
    const auto estimated = registryNumber(uninstallKey, L"EstimatedSize");
    ASSERT_TRUE(estimated.has_value());
    EXPECT_GE(*estimated, kilobytes);
    EXPECT_LE(*estimated, kilobytes + 2);

    // The user's settings are left for a later installation.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, settingsKey.c_str(), L"downloads_test", REG_SZ,
                              L"kept", sizeof L"kept"),
              ERROR_SUCCESS);

    // As the installed apps list uninstalls quietly: when the uninstaller ends, the program, its
    // shortcut and its entry are gone, and the uninstaller's own file and the folder follow.
    const auto quiet = registryText(uninstallKey, L"QuietUninstallString");
    ASSERT_TRUE(quiet.has_value());
    ASSERT_EQ(run(*quiet), 0u);
    EXPECT_FALSE(exists(installed.program()));
    EXPECT_FALSE(keyExists(uninstallKey));
    EXPECT_FALSE(exists(shortcut()));
    EXPECT_TRUE(goneWithin10Seconds(installed.folder()));
    EXPECT_EQ(registryText(settingsKey, L"downloads_test"), L"kept");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, settingsKey.c_str(), L"downloads_test");
}

INSTANTIATE_TEST_SUITE_P(Downloads, InstallForTheUser,
                         testing::Values(InstallCase{"into_the_offered_folder", true},
                                         InstallCase{"into_a_chosen_folder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstallerWhileTheProgramRuns, NeitherInstallsNorUninstalls) {
    const Installation installed(knownFolder(FOLDERID_LocalAppData) + L"\\Temp\\while running");
    {
        platform::MutexInstanceLock running(platform::MutexInstanceLock::defaultName());
        ASSERT_EQ(running.tryAcquire(), platform::InstanceLock::Result::Acquired);
        EXPECT_EQ(installed.install(), 2u);
        EXPECT_FALSE(exists(installed.folder()));
        EXPECT_FALSE(keyExists(uninstallKey));
    }

    ASSERT_EQ(installed.install(), 0u);
    {
        platform::MutexInstanceLock running(platform::MutexInstanceLock::defaultName());
        ASSERT_EQ(running.tryAcquire(), platform::InstanceLock::Result::Acquired);
        // A script that runs the entry's quiet uninstall command learns of the refusal.
        const auto quiet = registryText(uninstallKey, L"QuietUninstallString");
        ASSERT_TRUE(quiet.has_value());
        EXPECT_EQ(run(*quiet), 2u);
        EXPECT_TRUE(exists(installed.program()));
        EXPECT_TRUE(exists(installed.uninstaller()));
        EXPECT_TRUE(keyExists(uninstallKey));
    }
    EXPECT_EQ(installed.uninstall(), 0u);
    EXPECT_TRUE(goneWithin10Seconds(installed.folder()));
    EXPECT_FALSE(exists(shortcut()));
    EXPECT_FALSE(keyExists(uninstallKey));
}

} // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: downloads_test [GoogleTest options] PROGRAM INSTALLER UNINSTALLER\n");
        return 2;
    }
    shippedProgram = windowsPath(argv[1]);
    installer = windowsPath(argv[2]);
    uninstallerFile = windowsPath(argv[3]);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
