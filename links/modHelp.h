// The vendor site's pages and the one way an address reaches the browser.
#pragma once

#include "links/SiteConfig.h"
#include "platform/Browser.h"

#include <string>
#include <string_view>

namespace modHelp {

enum class SitePage {
    SorrelSoftwares,
    Donate,
    HelpWebPage,
    FullyBranded,
    CoBrand,
    HomePage,
    DownloadWebPage,
};

// The product's folder on the site, between SiteBaseAddress and PageScript, and the start of a
// page's query.
inline constexpr std::string_view ProductFolder = "/ravoz-free-heart-attack-risk-calculator/";
inline constexpr std::string_view PageScript = "ssd.php?page=";

// The key the site's page script knows the page by, e.g. "home-page".
std::string_view pageKey(SitePage page);

// SiteBaseAddress + "/ravoz-free-heart-attack-risk-calculator/ssd.php?page=" + key.
std::string pageAddress(std::string_view pageKey);
std::string pageAddress(SitePage page);

// The product's folder on the site, with its trailing slash.
std::string productFolderAddress();

// Hands the page's address to the browser. Never fails: a browser that cannot be started, or
// throws, is ignored, so no window ever hears of it.
void OpenSitePage(platform::Browser& browser, SitePage page) noexcept;
// Hands a complete web address to the browser as it is, nothing escaped. Never fails.
void OpenWebAddress(platform::Browser& browser, const std::string& address) noexcept;

} // namespace modHelp
