/*
 * Checks the resources linked into this executable: the icon group, the version information and
 * the manifest. Raw bytes come from FindResourceW, LoadResource and LockResource, and the icon
 * group is read through packed structs. Then Windows itself is asked to load the icon at each
 * size, to read the version strings, and to pick the common controls and DPI awareness. This
 * confirms the system reads the resources as intended, not just that the bytes exist.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// This test program links the program's resources: it carries them as the program will.

namespace {

#pragma pack(push, 2)
// Packed to 2 so that one entry occupies 14 bytes: 4 bytes, then 2 + 2 words, a 4-byte count and a
// 2-byte id, matching the 14 used in the size check below.
struct IconGroupEntry {
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
// A 6-byte header followed by count entries; entries[1] is indexed up to count - 1.
struct IconGroup {
    WORD reserved;
    WORD type; // 1 for icons
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

bool runningOnWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Returns an empty view when the resource is absent; otherwise the view points at the data
// LockResource returns, without a copy.
std::string_view resource(const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found) {
        return {};
    }
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return {data, SizeofResource(nullptr, found)};
}

TEST(Resources, TheIconHoldsEverySizeAndEachLoads) {
    const std::string_view group = resource(MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    // This ensures the header and at least one entry are readable before any field is used.
    ASSERT_GE(group.size(), sizeof(IconGroup));
    const auto* header = reinterpret_cast<const IconGroup*>(group.data());
    EXPECT_EQ(header->type, 1);
    ASSERT_EQ(header->count, 7);
    // The 6-byte header plus 14 bytes per entry: 104 bytes for 7 entries.
    ASSERT_GE(group.size(), 6 + 14u * header->count);

    std::vector<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        const IconGroupEntry& entry = header->entries[i];
        // A byte cannot hold 256, so a width of 0 stands for it.
        const int size = entry.width == 0 ? 256 : entry.width;
        sizes.push_back(size);
        const std::string_view image = resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
        EXPECT_EQ(image.size(), entry.bytesInRes) << size;
        // Each image must be stored as PNG, recognised by its 8-byte signature.
        EXPECT_EQ(image.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8)) << size;

        // Windows decodes the image at that size.
        HICON icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        // Loading group 1 at the entry's size lets Windows choose and decode the matching image;
        // the bitmap it yields must be exactly that wide.
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
        BITMAP bitmap{};
        // An icon without a colour bitmap has only its mask, so the width is read from the mask
        // instead.
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        // GetIconInfo hands out bitmaps the caller must delete, along with the icon itself.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    // The sizes must appear in this order, since they are collected in the group's own entry
    // order.
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    // Strings are looked up only in this one block, so a string placed under another block reads
    // as missing.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        !value) {
        // A marker instead of an empty or null result gives a readable mismatch in the
        // expectations.
        return L"(missing)";
    }
    return std::wstring(value);
}

TEST(Resources, TheVersionInformationNamesTheProgramAndItsVersion) {
    wchar_t program[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(program, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path "\\" yields the fixed-size structure rather than a string.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG puts the major number in the high word and the minor in the low, so version 2.3
    // gives 0x00020003; both low halves must be 0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(VERSION_MINOR, VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(VERSION_MINOR, VERSION_MAJOR));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const std::wstring version =
        std::to_wstring(VERSION_MAJOR) + L"." + std::to_wstring(VERSION_MINOR) + L".0.0";
    EXPECT_EQ(versionString(info, L"ProductName"), L"Ravoz Heart Attack Risk Calculator");
    EXPECT_EQ(versionString(info, L"FileDescription"), L"Ravoz Heart Attack Risk Calculator");
    EXPECT_EQ(versionString(info, L"CompanyName"), L"Ravoz");
    EXPECT_EQ(versionString(info, L"OriginalFilename"), L"DuridOrurOviriViruvoVivaZuradevodi.exe");
    EXPECT_EQ(versionString(info, L"FileVersion"), version);
    EXPECT_EQ(versionString(info, L"ProductVersion"), version);
    EXPECT_NE(versionString(info, L"LegalCopyright").find(L"Ravoz"), std::wstring::npos);
}

TEST(Resources, TheManifestTakesEffect) {
    const std::string_view manifest = resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    // The manifest is searched as plain text for each fragment, not parsed as XML.
    for (const std::string_view part :
         {"level=\"asInvoker\"", "name=\"Microsoft.Windows.Common-Controls\"",
          "PerMonitorV2, PerMonitor", ">true/pm<", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
          "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
          "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(manifest.find(part), std::string_view::npos) << part;
    }
    // The program's text rules are Windows-1252's: the process keeps the system's code page.
    EXPECT_EQ(manifest.find("<activeCodePage"), std::string_view::npos);

    // The process gets the common controls of version 6, which lie in the side-by-side store;
    // without the manifest it would get those of version 5 from the system folder.
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(controls, path, MAX_PATH), 0u);
    std::wstring file(path);
    // Lowercased, so the folder names below match whatever case the system reports.
    CharLowerW(file.data());
    EXPECT_NE(file.find(L"\\winsxs\\"), std::wstring::npos) << file;
    // The folder's name must carry the assembly's name and key token, with a version beginning
    // "6.".
    EXPECT_NE(file.find(L"common-controls_6595b64144ccf1df_6."), std::wstring::npos) << file;

    // Wine makes every program aware of each monitor's scale, with or without a manifest.
    if (!runningOnWine()) {
        // The thread's awareness must be per-monitor version 2, the first entry of the manifest's
        // "PerMonitorV2, PerMonitor" list.
        EXPECT_TRUE(AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(),
                                                 DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
    }
}

} // namespace
