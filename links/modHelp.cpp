#include "links/modHelp.h"

namespace modHelp {

std::string_view pageKey(SitePage page) {
    switch (page) {
    case SitePage::SorrelSoftwares:
        return "sorrelsoftwares";
    case SitePage::Donate:
        return "donate";
    case SitePage::HelpWebPage:
        return "help-web-page";
    case SitePage::FullyBranded:
        return "fully-branded";
    case SitePage::CoBrand:
        return "co-brand";
    case SitePage::HomePage:
        return "home-page";
    case SitePage::DownloadWebPage:
        return "download-web-page";
    }
    return {};
}

std::string productFolderAddress() {
    return std::string(SiteBaseAddress) + std::string(ProductFolder);
}

std::string pageAddress(std::string_view pageKey) {
    return productFolderAddress() + std::string(PageScript) + std::string(pageKey);
}

std::string pageAddress(SitePage page) {
    return pageAddress(pageKey(page));
}

namespace {

// Opens the address `makeAddress` forms. Whether a page opened is none of the program's
// business: a browser that cannot start, or an address that could not even be formed for want of
// memory, leaves the page closed and nobody hears of it.
template <typename MakeAddress>
void openIgnoringFailure(platform::Browser& browser, MakeAddress&& makeAddress) noexcept {
    try {
        browser.open(makeAddress());
    } catch (...) {
    }
}

} // namespace

void OpenSitePage(platform::Browser& browser, SitePage page) noexcept {
    openIgnoringFailure(browser, [page] { return pageAddress(page); });
}

void OpenWebAddress(platform::Browser& browser, const std::string& address) noexcept {
    openIgnoringFailure(browser, [&address]() -> const std::string& { return address; });
}

} // namespace modHelp
