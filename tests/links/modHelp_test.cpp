/*
 * Checks the site-page helpers: each page key gives an address made of the base, the product
 * script and the key, with nothing escaped. Each open call reaches the browser as a separate
 * request, in order. The open functions swallow a browser's exception and are declared noexcept.
 */
#include "links/modHelp.h"
#include "tests/fakes/Fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using modHelp::SitePage;

namespace {

const std::string Base(modHelp::SiteBaseAddress);
const std::string Script = "/ravoz-free-heart-attack-risk-calculator/ssd.php?page=";

TEST(modHelp, EveryPageHasItsFullAddress) {
    struct Case {
        SitePage page;
        const char* key;
    };
    for (const auto& c :
         {Case{SitePage::SorrelSoftwares, "sorrelsoftwares"}, Case{SitePage::Donate, "donate"},
          Case{SitePage::HelpWebPage, "help-web-page"},
          Case{SitePage::FullyBranded, "fully-branded"}, Case{SitePage::CoBrand, "co-brand"},
          Case{SitePage::HomePage, "home-page"},
          Case{SitePage::DownloadWebPage, "download-web-page"}}) {
        // The key table and the address built from it must agree for every page listed.
        EXPECT_EQ(modHelp::pageKey(c.page), c.key);
        EXPECT_EQ(modHelp::pageAddress(c.page), Base + Script + c.key) << c.key;
    }
    // A key the table does not hold is formed the same way, nothing escaped.
    EXPECT_EQ(modHelp::pageAddress("diroder-refer-a-friend&taf1=A B"),
              Base + Script + "diroder-refer-a-friend&taf1=A B");
    // The product folder is the base plus the product's folder, ending in a slash.
    EXPECT_EQ(modHelp::productFolderAddress(), Base + "/ravoz-free-heart-attack-risk-calculator/");
}

TEST(modHelp, EachOpeningIsOneRequestOfItsOwn) {
    fakes::FakeBrowser browser;
    modHelp::OpenSitePage(browser, SitePage::HomePage);
    // Opening the same page twice gives two requests, because duplicates are not merged.
    modHelp::OpenSitePage(browser, SitePage::HomePage);
    modHelp::OpenWebAddress(browser, "https://host/x?a=1&b= 2");
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{Base + Script + "home-page", Base + Script + "home-page",
                                        "https://host/x?a=1&b= 2"}));
}

TEST(modHelp, ABrowserThatThrowsIsIgnored) {
    fakes::ThrowingBrowser browser;
    EXPECT_NO_THROW(modHelp::OpenSitePage(browser, SitePage::Donate));
    EXPECT_NO_THROW(modHelp::OpenWebAddress(browser, "https://host/"));
    // A count of two shows that each call reached the browser before its exception was dropped.
    EXPECT_EQ(browser.attempts, 2);
    // Window handlers call these without a guard of their own: no failure may leave them.
    static_assert(noexcept(modHelp::OpenSitePage(browser, SitePage::Donate)));
    const std::string address = "https://host/";
    static_assert(noexcept(modHelp::OpenWebAddress(browser, address)));
}

} // namespace
