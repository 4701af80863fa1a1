#include "platform/win32/RegistrySettingsStore.h"

#include "platform/win32/WindowsText.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

using win32::WideFromWindows1252;
using win32::Windows1252FromWide;

[[noreturn]] void fail(const char* what, LSTATUS status) {
    throw SettingsError(std::string(what) + " (error " + std::to_string(status) + ")");
}

// An application or section name becomes one registry key: a backslash would lead into another
// key, and an empty name would be the parent key itself.
std::wstring keyName(std::string_view name) {
    if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        throw SettingsError("unusable application or section name");
    }
    return WideFromWindows1252(name);
}

std::wstring keyPath(std::string_view application, std::string_view section) {
    return L"Software\\" + keyName(application) + L"\\" + keyName(section);
}

// The name of the registry value: the empty name is the key's default value, and the API ends a
// name at its first character 0.
std::wstring valueName(std::string_view key) {
    if (key.empty() || key.find('\0') != std::string_view::npos) {
        throw SettingsError("unusable key name");
    }
    return WideFromWindows1252(key);
}

// Closes the key when it goes out of scope.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey() {
        if (handle) {
            RegCloseKey(handle);
        }
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY handle = nullptr;
};

} // namespace

std::string RegistrySettingsStore::read(std::string_view application, std::string_view section,
                                        std::string_view key) {
    const std::wstring path = keyPath(application, section);
    const std::wstring name = valueName(key);
    OpenKey opened;
    LSTATUS status =
        RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &opened.handle);
    if (status == ERROR_FILE_NOT_FOUND) {
        return {};
    }
    if (status != ERROR_SUCCESS) {
        fail("settings cannot be read", status);
    }

    // The value may change between asking its size and reading it: ask again while it grows.
    std::vector<BYTE> data;
    DWORD type = REG_NONE;
    DWORD size = 0;
    status = RegQueryValueExW(opened.handle, name.c_str(), nullptr, &type, nullptr, &size);
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        data.resize(size);
        status = RegQueryValueExW(opened.handle, name.c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_SUCCESS) {
            data.resize(size);
            break;
        }
    }
    if (status == ERROR_FILE_NOT_FOUND) {
        return {};
    }
    if (status != ERROR_SUCCESS) {
        fail("settings cannot be read", status);
    }
    if (type != REG_SZ || data.size() % sizeof(wchar_t) != 0) {
        throw SettingsError("stored value is not text");
    }

    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::copy(data.begin(), data.end(), reinterpret_cast<BYTE*>(text.data()));
    // The character 0 that ends the text is stored with it, unless another program left it out.
    if (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    auto bytes = Windows1252FromWide(text);
    if (!bytes) {
        throw SettingsError("stored text is not Windows-1252");
    }
    return *bytes;
}

void RegistrySettingsStore::write(std::string_view application, std::string_view section,
                                  std::string_view key, std::string_view value) {
    const std::wstring path = keyPath(application, section);
    const std::wstring name = valueName(key);
    const std::wstring text = WideFromWindows1252(value);
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    if (size > MAXDWORD) {
        throw SettingsError("value too long");
    }
    OpenKey opened;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &opened.handle, nullptr);
    if (status != ERROR_SUCCESS) {
        fail("settings cannot be saved", status);
    }
    status = RegSetValueExW(opened.handle, name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(size));
    if (status != ERROR_SUCCESS) {
        fail("settings cannot be saved", status);
    }
}

} // namespace platform
