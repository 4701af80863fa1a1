#include "links/modHelp.h"

namespace modHelp {

std::string_view PageKey(SitePage page) {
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

std::string ProductFolderAddress() {
    return std::string(SiteBaseAddress) + std::string(ProductFolder);
}

std::string PageAddress(std::string_view pageKey) {
    return ProductFolderAddress() + std::string(PageScript) + std::string(pageKey);
}

std::string PageAddress(SitePage page) {
    return PageAddress(PageKey(page));
}

void OpenSitePage(platform::Browser& browser, SitePage page) noexcept {
    try {
        OpenWebAddress(browser, PageAddress(page));
    } catch (...) {
        // Forming the address ran out of memory: the page stays closed, as with no browser.
    }
}

void OpenWebAddress(platform::Browser& browser, const std::string& address) noexcept {
    try {
        browser.open(address);
    } catch (...) {
        // Whether a page opened is none of the program's business.
    }
}

} // namespace modHelp
