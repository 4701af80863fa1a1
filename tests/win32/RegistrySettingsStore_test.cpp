#include "platform/win32/RegistrySettingsStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::RegistrySettingsStore;
using platform::SettingsError;

namespace {

constexpr char App[] = "RegistrySettingsStoreTest";
constexpr wchar_t SectionKey[] = L"Software\\RegistrySettingsStoreTest\\Settings";

std::string code(int value) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(value)));
}

// What Windows' own conversion from code page 1252 makes of the bytes: what a program reading the
// registry through that code page gets back.
std::wstring systemWindows1252(const std::string& bytes) {
    std::wstring wide(bytes.size(), L'\0');
    const int length = MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

// Every entry lives under the test's own application key, removed before and after each test.
class RegistrySettingsStoreTest : public testing::Test {
protected:
    RegistrySettingsStoreTest() { removeAll(); }
    ~RegistrySettingsStoreTest() override { removeAll(); }

    static void removeAll() {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\RegistrySettingsStoreTest");
    }

    // Stores a value under the section's key with the raw API, as another program could.
    static void writeRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey, 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    RegistrySettingsStore store;
};

TEST_F(RegistrySettingsStoreTest, EveryByteComesBackInKeyNamesAndValues) {
    std::string all;
    for (int c = 1; c <= 255; ++c) {
        all += code(c);
    }
    // Key names compare without regard to case, so each code's own name carries its number too.
    for (int c = 1; c <= 255; ++c) {
        store.write(App, "Settings", code(c) + std::to_string(c), code(c) + "v" + code(256 - c));
    }
    store.write(App, "Settings", all, all);
    store.write(App, "Settings", "with zero", std::string("a\0b", 3));

    RegistrySettingsStore another;
    for (int c = 1; c <= 255; ++c) {
        EXPECT_EQ(another.read(App, "Settings", code(c) + std::to_string(c)),
                  code(c) + "v" + code(256 - c))
            << "code " << c;
    }
    EXPECT_EQ(another.read(App, "Settings", all), all);
    EXPECT_EQ(another.read(App, "Settings", "with zero"), std::string("a\0b", 3));

    // In the registry: a REG_SZ under HKCU\Software\<application>\<section>, named and holding
    // the text Windows' code page 1252 makes of the bytes, the five codes it leaves undefined as
    // U+0081, U+008D, U+008F, U+0090 and U+009D.
    const std::wstring wideAll = systemWindows1252(all);
    ASSERT_EQ(wideAll.size(), 255u);
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(wideAll[static_cast<std::size_t>(undefined - 1)],
                  static_cast<wchar_t>(undefined));
    }
    EXPECT_EQ(wideAll[0x80 - 1], L'\x20AC');
    DWORD type = REG_NONE;
    std::vector<wchar_t> stored(1024);
    DWORD size = static_cast<DWORD>(stored.size() * sizeof(wchar_t));
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, SectionKey, wideAll.c_str(), RRF_RT_ANY, &type,
                           stored.data(), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    ASSERT_EQ(size, (wideAll.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(stored.data()), wideAll);
}

TEST_F(RegistrySettingsStoreTest, MissingEntriesReadEmptyAndWritesReplace) {
    EXPECT_EQ(store.read(App, "Settings", "key"), "");

    store.write(App, "Settings", "key", "first");
    EXPECT_EQ(store.read(App, "Settings", "other key"), "");
    EXPECT_EQ(store.read(App, "Other", "key"), "");
    store.write(App, "Settings", "key", "second, longer than the first");
    store.write(App, "Other", "key", "other section");
    EXPECT_EQ(store.read(App, "Settings", "key"), "second, longer than the first");
    EXPECT_EQ(store.read(App, "Other", "key"), "other section");
    store.write(App, "Settings", "key", "");
    EXPECT_EQ(store.read(App, "Settings", "key"), "");
}

TEST_F(RegistrySettingsStoreTest, WhatOtherProgramsStoredIsReadOrRefused) {
    // Text stored without its closing character 0 reads all the same.
    writeRaw(L"unterminated", REG_SZ, L"abc", 3 * sizeof(wchar_t));
    EXPECT_EQ(store.read(App, "Settings", "unterminated"), "abc");
    writeRaw(L"euro", REG_SZ, L"\x20AC\xFF", 3 * sizeof(wchar_t));
    EXPECT_EQ(store.read(App, "Settings", "euro"), "\x80\xFF");

    const DWORD number = 42;
    writeRaw(L"number", REG_DWORD, &number, sizeof number);
    EXPECT_THROW(store.read(App, "Settings", "number"), SettingsError);
    writeRaw(L"expandable", REG_EXPAND_SZ, L"%TEMP%", 7 * sizeof(wchar_t));
    EXPECT_THROW(store.read(App, "Settings", "expandable"), SettingsError);
    // A character Windows-1252 has no byte for.
    writeRaw(L"wide", REG_SZ, L"A\x0100", 3 * sizeof(wchar_t));
    EXPECT_THROW(store.read(App, "Settings", "wide"), SettingsError);
    writeRaw(L"odd size", REG_SZ, "abc", 3);
    EXPECT_THROW(store.read(App, "Settings", "odd size"), SettingsError);
}

TEST_F(RegistrySettingsStoreTest, UnusableNamesAndFailedWritesAreReported) {
    struct Case {
        std::string application;
        std::string section;
        std::string key;
    };
    for (const auto& [application, section, key] : std::vector<Case>{
             {App, "Settings", ""},
             {App, "Settings", std::string("a\0b", 3)},
             {App, "", "key"},
             {"", "Settings", "key"},
             {"Software\\Other", "Settings", "key"},
             {App, "Settings\\Deeper", "key"},
             // Longer than the registry takes for a key's name.
             {std::string(300, 'a'), "Settings", "key"},
         }) {
        EXPECT_THROW(store.write(application, section, key, "value"), SettingsError)
            << application << " / " << section << " / " << key;
        if (application.size() < 300) {
            EXPECT_THROW(store.read(application, section, key), SettingsError)
                << application << " / " << section << " / " << key;
        }
    }
    HKEY key = nullptr;
    EXPECT_NE(
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\RegistrySettingsStoreTest", 0, KEY_READ, &key),
        ERROR_SUCCESS);
}

} // namespace
