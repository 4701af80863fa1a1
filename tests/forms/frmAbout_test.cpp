/*
 * Drives the About box's handlers against fake services and a fake view. OK closes the view, the
 * two links hand page addresses to the browser, and the box stays in the list of live windows for
 * its lifetime. The second test swaps in a browser that throws and a view whose close throws. The
 * link handlers absorb the browser failures, while the close failure escapes to atEventBoundary,
 * which reports it on standard error and returns false.
 */
#include "forms/EventBoundary.h"
#include "forms/frmAbout.h"
#include "links/modHelp.h"
#include "tests/fakes/FakeFormView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::frmAbout;

namespace {

TEST(AboutBox, OkClosesTheBoxAndTheLinksOpenTheirPages) {
    fakes::FormServices p;
    fakes::FakeFormView view(frmAbout::Design());
    {
        frmAbout box(view, p.services);
        EXPECT_EQ(p.windows.live(), std::vector<modShutdown::Window*>{&box});
        box.lblHomePage_Click();
        box.lblCoBrand_Click();
        EXPECT_EQ(p.browser.opened,
                  (std::vector<std::string>{modHelp::pageAddress("home-page"),
                                            modHelp::pageAddress("fully-branded")}));
        EXPECT_TRUE(view.showing);
        box.cmdOK_Click();
        EXPECT_EQ(view.closes, 1);
        EXPECT_FALSE(view.showing);
    }
    // Destroyed, the box leaves the list of open windows.
    EXPECT_TRUE(p.windows.live().empty());
    EXPECT_TRUE(p.messages.shown.empty());
}

TEST(AboutBox, AFailingBrowserGoesUnheardAndAFailingCloseEndsAtTheEventBoundary) {
    fakes::FormServices p;
    fakes::ThrowingBrowser failing;
    // Same fakes as p except the browser, passed in the order the services struct declares them.
    forms::Services throwing{
        p.messages, failing, p.random, p.clock, p.windows, p.factory, p.services.endApplication};
    fakes::FakeFormView view(frmAbout::Design());
    frmAbout box(view, throwing);
    EXPECT_NO_THROW(box.lblHomePage_Click());
    EXPECT_NO_THROW(box.lblCoBrand_Click());
    EXPECT_EQ(failing.attempts, 2);

    view.onClose = [] { throw std::runtime_error("cannot close"); };
    testing::internal::CaptureStderr();
    // The click goes through the route table by control and event, not by calling the handler
    // directly.
    EXPECT_FALSE(forms::atEventBoundary([&] { box.handle(frmAbout::cmdOK, forms::Event::Click); }));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot close"));
    EXPECT_TRUE(view.showing);
    EXPECT_TRUE(p.messages.shown.empty());
}

} // namespace
