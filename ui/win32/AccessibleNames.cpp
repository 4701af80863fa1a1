#include "ui/win32/AccessibleNames.h"

#include <objbase.h>
#include <oleacc.h>

namespace ui::win32 {
namespace {

// The class and interface of the system's annotation service, and the property of a name.
constexpr CLSID AccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID AccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr MSAAPROPID NameProperty = {
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

// The annotation service of the system, reached through COM on the windows' thread. COM is
// loaded with the first name given (most runs give none before the exit window opens) and stays
// set up for the thread; the service is kept for the life of the program.
class SystemNames final : public AccessibleNames {
public:
    bool name(HWND control, const std::wstring& name) override {
        IAccPropServices* annotation = service();
        return annotation && SUCCEEDED(annotation->SetHwndPropStr(
                                 control, OBJID_CLIENT, CHILDID_SELF, NameProperty, name.c_str()));
    }

    void forget(HWND control) override {
        if (service_) {
            service_->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &NameProperty, 1);
        }
    }

private:
    IAccPropServices* service() {
        if (tried_) {
            return service_;
        }
        tried_ = true;
        // From the system folder only, never from the program's or the working folder.
        HMODULE ole32 = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // Windows 7 without its loader update knows no search flags; ole32 is a known DLL there,
        // which the system loads from its own folder whatever the search path.
        if (!ole32 && GetLastError() == ERROR_INVALID_PARAMETER) {
            ole32 = LoadLibraryW(L"ole32.dll");
        }
        if (!ole32) {
            return nullptr;
        }
        HRESULT(WINAPI * initialize)(void*, DWORD) = nullptr;
        HRESULT(WINAPI * create)(REFCLSID, IUnknown*, DWORD, REFIID, void**) = nullptr;
        load(ole32, "CoInitializeEx", initialize);
        load(ole32, "CoCreateInstance", create);
        if (!initialize || !create ||
            FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
            return nullptr;
        }
        void* created = nullptr;
        if (SUCCEEDED(create(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                             AccPropServicesInterface, &created))) {
            service_ = static_cast<IAccPropServices*>(created);
        }
        return service_;
    }

    template <typename Function> static void load(HMODULE module, const char* name, Function& to) {
        // Through the one function type that converts to every other without a warning.
        to = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }

    bool tried_ = false;
    IAccPropServices* service_ = nullptr;
};

AccessibleNames* replacement = nullptr;

} // namespace

AccessibleNames& AccessibleNames::current() {
    static SystemNames system;
    return replacement ? *replacement : system;
}

void AccessibleNames::replace(AccessibleNames* names) {
    replacement = names;
}

} // namespace ui::win32
