/*
 * Exercises the exit window's handlers against a fake view and fake services, and checks what
 * reaches the fake browser, message box and end routine. Loading fills the captions and
 * placeholders, seeds the random source from the clock, spends one draw to pick a support appeal,
 * and registers the window as live. The push toggle and the label open site pages, and the exit
 * button and close handling end the application without recursing. The text boxes swap
 * placeholders on focus, the e-mail boxes refuse typed blanks, and submit checks the entries in a
 * fixed order before opening a percent-encoded referral address.
 */
#include "forms/frmNagScreen2.h"
#include "links/SiteConfig.h"
#include "tests/fakes/FakeFormView.h"
#include "tests/links/LongestReferral.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using forms::frmNagScreen2;

namespace {

// Every expected address is built from the configured base, so the expectations hold whatever the
// site's address is.
const std::string Base(modHelp::SiteBaseAddress);
const std::string Folder = Base + "/ravoz-free-heart-attack-risk-calculator/";
const std::string HomePage = Folder + "ssd.php?page=home-page";
const std::string ReferralPage = Folder + "ssd.php?page=diroder-refer-a-friend";
// The toggle's caption and every appeal must contain this host name.
const std::string Forum(modHelp::ForumHostName);

// The fixture routes the fake view's pressed-change and close callbacks back into the window's own
// handlers. Tests therefore see the same re-entry that happens on screen.
class ExitWindowTest : public testing::Test, protected fakes::FormServices {
protected:
    // The default draw of 0.3 lies in the second quarter of the range, so loading shows appeal 1.
    explicit ExitWindowTest(float draw = 0.3f) {
        clock.seed = 4242;
        // There is exactly one value to draw, and loading is expected to use it up.
        random.values = {draw};
        // As on screen: releasing the push toggle raises its click handler again, and closing
        // the window runs its close handling.
        view.onPressedChange = [this](forms::ControlId) { window.Check1_Click(); };
        view.onClose = [this] { window.Form_Unload(); };
        // Load runs only after both callbacks are wired, so anything it does to the view already
        // reaches the handlers.
        window.Form_Load();
    }

    std::string shown(frmNagScreen2::Control control) const { return view[control].text; }
    // A click on the push toggle: it goes down, and its handler runs.
    void clickCheck1() { view.setPressed(frmNagScreen2::Check1, true); }

    // This member is declared before the window because members are constructed in declaration
    // order, and the window is built from a reference to this view.
    fakes::FakeFormView view{frmNagScreen2::Design()};
    frmNagScreen2 window{view, services};
};

TEST_F(ExitWindowTest, LoadsCaptionsIconAndAnAppealAndStaysOnTop) {
    EXPECT_EQ(view.caption, "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_EQ(shown(frmNagScreen2::lblNagScreen2Caption),
              "Ravoz Heart Attack Risk Calculator v1.25");
    EXPECT_EQ(view.iconShownIn, frmNagScreen2::picNagscreen2Icon);
    // The clock's seed is handed to the random source once.
    EXPECT_EQ(random.seeds, std::vector<std::uint64_t>{4242});
    EXPECT_TRUE(random.values.empty());
    // With the draw of 0.3 from the fixture, the appeal at index 1 is shown.
    EXPECT_EQ(shown(frmNagScreen2::Label2), frmNagScreen2::SupportAppeals()[1]);
    EXPECT_TRUE(view.topmost);
    EXPECT_EQ(shown(frmNagScreen2::Check1), "Click Here To Visit " + Forum + " Now");
    EXPECT_EQ(shown(frmNagScreen2::txtName), "Your Name");
    EXPECT_EQ(shown(frmNagScreen2::txtEmail), "Your Email Address");
    EXPECT_EQ(shown(frmNagScreen2::txtFriendName), "Friend's Name");
    EXPECT_EQ(shown(frmNagScreen2::txtFriendEmail), "Friend's Email Address");
    // Only the message box's design text ends in CR LF, and the later tests depend on that.
    EXPECT_EQ(shown(frmNagScreen2::txtMessage), "Your Message\r\n");
    EXPECT_EQ(windows.live(), std::vector<modShutdown::Window*>{&window});
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(endCalls, 0);
}

// The expectations are consistent with the draw being split into four equal quarters, with each
// boundary belonging to the upper quarter. For example, 0.2499 picks 0 and 0.25 picks 1, and the
// largest float below 1 (1 - 2^-24) still picks 3.
TEST(ExitWindow, DrawPicksTheAppeal) {
    struct Draw {
        float u;
        int appeal;
    };
    const auto& appeals = frmNagScreen2::SupportAppeals();
    for (const auto [u, appeal] :
         {Draw{0.0f, 0}, Draw{0.2499f, 0}, Draw{0.25f, 1}, Draw{0.4f, 1}, Draw{0.5f, 2},
          Draw{0.7499f, 2}, Draw{0.75f, 3}, Draw{1.0f - 0x1p-24f, 3}}) {
        // Each draw gets its own services and view, so every window spends only its own single
        // value.
        fakes::FormServices p;
        p.random.values = {u};
        fakes::FakeFormView view(frmNagScreen2::Design());
        frmNagScreen2 window(view, p.services);
        window.Form_Load();
        EXPECT_EQ(view[frmNagScreen2::Label2].text, appeals[static_cast<std::size_t>(appeal)]) << u;
    }
    // The appeals must be pairwise distinct, and each one must name the forum.
    for (std::size_t i = 0; i < appeals.size(); ++i) {
        EXPECT_NE(appeals[i].find(Forum), std::string::npos) << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(appeals[i], appeals[j]);
        }
    }
    EXPECT_TRUE(appeals[0].starts_with("Ziroru Softwares, such as this can be created and "
                                       "maintained only with your support."));
    EXPECT_NE(appeals[2].find("FREE online discussion forum"), std::string::npos);
}

// The press sets the toggle down, and the callback runs Check1_Click, which opens the page and
// releases the toggle. The release raises the handler again, and that call finds the toggle up and
// opens nothing, so each press opens exactly once.
TEST_F(ExitWindowTest, Check1OpensTheHomePageOncePerPressAndPopsBack) {
    clickCheck1();
    EXPECT_EQ(browser.opened, std::vector<std::string>{HomePage});
    EXPECT_FALSE(view.isPressed(frmNagScreen2::Check1));
    clickCheck1();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{HomePage, HomePage}));
    EXPECT_FALSE(view.isPressed(frmNagScreen2::Check1));
    // A call that finds it released opens nothing.
    window.Check1_Click();
    EXPECT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(endCalls, 0);
}

// Unlike the exit button, this label only opens a page.
TEST_F(ExitWindowTest, GoToHomeOpensTheSoftwarePageAndLeavesTheWindowOpen) {
    window.lblGoToHome_Click();
    EXPECT_EQ(browser.opened, std::vector<std::string>{Folder + "ssd.php?page=sorrelsoftwares"});
    EXPECT_TRUE(view.showing);
    EXPECT_EQ(endCalls, 0);
}

// Each path ends the application once, and a close that arrives while the window is already
// closing does not end it a second time.
TEST_F(ExitWindowTest, ExitAndTheCloseBoxEachEndTheApplication) {
    window.cmdClose_Click();
    EXPECT_EQ(endCalls, 1);
    // The close box: the window's close handling ends the application, and lets the close go on.
    window.Form_Unload();
    EXPECT_EQ(endCalls, 2);
    // Ending the application closes the window again while it is closing: that goes through.
    window.Form_Unload();
    EXPECT_EQ(endCalls, 2);
}

// The end routine closes every live window, which runs Form_Unload and so enters the routine a
// second time. That second entry closes again, but the Form_Unload it reaches does not end again.
// This stops entries at two, while the view counts two close requests, and the assertion trips on
// any third entry.
TEST_F(ExitWindowTest, ExitSurvivesTheShellClosingTheWindowAgain) {
    // Like the shell: close every open window. Closing this one enters the routine once more.
    int entries = 0;
    services.endApplication = [&] {
        ++entries;
        ASSERT_LT(entries, 3) << "closing the window again must not recurse";
        for (modShutdown::Window* open : windows.live()) {
            open->closeWindow();
        }
    };
    window.cmdClose_Click();
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(view.closes, 2);
    EXPECT_FALSE(view.showing);
}

// With no end routine, the exit button leaves the window showing, and the close handling must
// still return normally.
TEST_F(ExitWindowTest, WithoutAnEndRoutineExitDoesNothingAndTheCloseStillGoesThrough) {
    services.endApplication = nullptr;
    window.cmdClose_Click();
    EXPECT_TRUE(view.showing);
    window.Form_Unload();
}

// The comparison with the placeholder is made on the text trimmed of blanks and is case-sensitive.
// For example, "  Your Name " empties on entry and comes back as "Your Name" on leaving. Three
// blanks stay on entry, because they differ from the placeholder, but trim to empty on leaving and
// so restore it. A tab is not a blank, so it is kept both ways.
TEST_F(ExitWindowTest, BoxesEmptyTheirPlaceholderOnEntryAndRestoreItWhenLeftEmpty) {
    struct Box {
        frmNagScreen2::Control box;
        std::string placeholder;
        void (frmNagScreen2::*gotFocus)();
        void (frmNagScreen2::*lostFocus)();
    };
    for (const auto& [box, placeholder, gotFocus, lostFocus] : {
             Box{frmNagScreen2::txtName, "Your Name", &frmNagScreen2::txtName_GotFocus,
                 &frmNagScreen2::txtName_LostFocus},
             Box{frmNagScreen2::txtEmail, "Your Email Address", &frmNagScreen2::txtEmail_GotFocus,
                 &frmNagScreen2::txtEmail_LostFocus},
             Box{frmNagScreen2::txtFriendName, "Friend's Name",
                 &frmNagScreen2::txtFriendName_GotFocus, &frmNagScreen2::txtFriendName_LostFocus},
             Box{frmNagScreen2::txtFriendEmail, "Friend's Email Address",
                 &frmNagScreen2::txtFriendEmail_GotFocus, &frmNagScreen2::txtFriendEmail_LostFocus},
             Box{frmNagScreen2::txtMessage, "Your Message", &frmNagScreen2::txtMessage_GotFocus,
                 &frmNagScreen2::txtMessage_LostFocus},
         }) {
        struct Step {
            std::string before;
            std::string entered; // the text once the box has the focus
            std::string left;    // the text once the focus has moved on
        };
        // The lower-cased placeholder shows that case alone makes a text differ from the
        // placeholder.
        std::string lower = placeholder;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [before, entered, left] : {
                 Step{placeholder, "", placeholder},
                 Step{"  " + placeholder + " ", "", placeholder},
                 Step{lower, lower, lower},
                 Step{"kept", "kept", "kept"},
                 Step{"   ", "   ", placeholder},
                 Step{"\t", "\t", "\t"},
             }) {
            // Setting the text straight on the view bypasses every handler, so only the two focus
            // calls act on it.
            view[box].text = before;
            (window.*gotFocus)();
            EXPECT_EQ(shown(box), entered) << placeholder << " [" << before << "]";
            (window.*lostFocus)();
            EXPECT_EQ(shown(box), left) << placeholder << " [" << before << "]";
        }
    }
}

// Trimming removes blanks only, so "Your Message\r\n" never equals the placeholder "Your Message".
// It is neither emptied on entry nor replaced on leaving.
TEST_F(ExitWindowTest, MessageBoxDesignTextIsNotEmptiedOnEntry) {
    window.txtMessage_GotFocus();
    EXPECT_EQ(shown(frmNagScreen2::txtMessage), "Your Message\r\n");
    window.txtMessage_LostFocus();
    EXPECT_EQ(shown(frmNagScreen2::txtMessage), "Your Message\r\n");
}

TEST_F(ExitWindowTest, EmailBoxesRefuseATypedBlank) {
    struct Box {
        frmNagScreen2::Control box;
        void (frmNagScreen2::*keyPress)(std::int16_t&);
    };
    for (const auto [box, keyPress] :
         {Box{frmNagScreen2::txtEmail, &frmNagScreen2::txtEmail_KeyPress},
          Box{frmNagScreen2::txtFriendEmail, &frmNagScreen2::txtFriendEmail_KeyPress}}) {
        messages.shown.clear();
        // Focus is moved away first, so the refusal's return of focus to the box can be seen.
        view.focus = frmNagScreen2::cmdClose;
        std::int16_t blank = ' ';
        (window.*keyPress)(blank);
        // Setting the key to zero drops the blank.
        EXPECT_EQ(blank, 0);
        ASSERT_EQ(messages.texts(), std::vector<std::string>{"Email Address Cannot Contain Space"});
        EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Stop);
        EXPECT_EQ(messages.shown[0].owner, view.owner());
        EXPECT_EQ(view.focus, box);
        // Letters, "@", ".", a tab and a non-ASCII code all pass through unchanged and raise no
        // further message.
        for (const int code : std::initializer_list<int>{'a', '@', '.', '\t', 0x00e9}) {
            auto key = static_cast<std::int16_t>(code);
            (window.*keyPress)(key);
            EXPECT_EQ(key, code);
        }
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

// What a front-end hands on reaches the handlers its table names for the control, and no other.
TEST_F(ExitWindowTest, FocusAndKeysReachTheirBoxesHandlers) {
    using forms::Event;
    // handle runs the handler that the window's table lists for the control and event. It returns
    // true only when such a handler exists.
    EXPECT_TRUE(window.handle(frmNagScreen2::txtFriendName, Event::GotFocus));
    EXPECT_EQ(shown(frmNagScreen2::txtFriendName), "");
    EXPECT_EQ(shown(frmNagScreen2::txtName), "Your Name");
    EXPECT_TRUE(window.handle(frmNagScreen2::txtFriendName, Event::LostFocus));
    EXPECT_EQ(shown(frmNagScreen2::txtFriendName), "Friend's Name");
    // A control or event with no entry in the table is ignored and reports false.
    EXPECT_FALSE(window.handle(frmNagScreen2::cmdClose, Event::GotFocus));
    EXPECT_FALSE(window.handle(forms::NoControl, Event::GotFocus));
    // handles only looks up the table and runs nothing.
    EXPECT_FALSE(window.handles(frmNagScreen2::txtName, Event::KeyPress));
    EXPECT_TRUE(window.handles(frmNagScreen2::txtEmail, Event::KeyPress));

    struct Key {
        forms::ControlId box;
        bool refusesBlank;
    };
    for (const auto [box, refusesBlank] :
         {Key{frmNagScreen2::txtEmail, true}, Key{frmNagScreen2::txtFriendEmail, true},
          Key{frmNagScreen2::txtName, false}, Key{frmNagScreen2::txtMessage, false},
          Key{forms::NoControl, false}}) {
        // Each pass starts from a blank, so a box without a key handler leaves it as it was.
        std::int16_t blank = ' ';
        window.handle(box, Event::KeyPress, blank);
        EXPECT_EQ(blank, refusesBlank ? 0 : ' ') << box;
    }
    // Exactly one message is shown for each e-mail box that refused.
    EXPECT_EQ(messages.shown.size(), 2u);
}

// The checks run in this order: distinct e-mails, then a proper e-mail, then the name, the message
// and the friend's name. Comparisons use trimmed text and are case-sensitive. An e-mail is proper
// if it contains both "@" and "." in any order, so "@." passes, while "bob@example" fails.
TEST_F(ExitWindowTest, SubmitChecksTheEntriesInOrderAndOpensTheEncodedReferral) {
    struct Form {
        std::string name = "Ann";
        std::string email = "ann@x.example";
        std::string friendName = "Bob";
        std::string friendEmail = "bob@y.example";
        // When this is left empty, the box keeps its design text "Your Message\r\n", which passes
        // the check and is sent encoded.
        std::optional<std::string> message; // untouched when empty
    };
    struct Case {
        const char* what;
        Form form;
        std::string result; // the message shown, or the parameters taf1 to taf5 of the address
    };
    // With every box untouched, the two e-mail placeholders differ, so the first refusal is for a
    // proper address.
    const auto untouched = [] {
        return Form{"Your Name", "Your Email Address", "Friend's Name", "Friend's Email Address",
                    std::nullopt};
    };
    const auto with = [](std::function<void(Form&)> change) {
        Form form;
        change(form);
        return form;
    };
    const std::string distinct = "Please Enter Distinct Email Addresses";
    const std::string proper = "Please Enter Proper Email Address";
    // The CR LF of the untouched message is encoded as %0D%0A.
    const std::string untouchedMessage = "&taf3=Your%20Message%0D%0A";
    const std::string ann = "&taf1=Ann&taf2=ann@x.example";
    const std::string bob = "&taf4=Bob&taf5=bob@y.example";
    const Case cases[] = {
        {"all untouched", untouched(), proper},
        {"equal e-mails", with([](Form& f) { f.friendEmail = f.email; }), distinct},
        {"equal malformed e-mails, before the name",
         with([](Form& f) { f.name = "Your Name", f.email = f.friendEmail = "abc"; }), distinct},
        {"equal once trimmed", with([](Form& f) { f.email = "  bob@y.example "; }), distinct},
        {"e-mails differing in case", with([](Form& f) { f.email = "Bob@y.example"; }),
         "&taf1=Ann&taf2=Bob@y.example" + untouchedMessage + bob},
        {"no @", with([](Form& f) { f.email = "ann.x.example"; }), proper},
        {"friend's without @", with([](Form& f) { f.friendEmail = "bob.y.example"; }), proper},
        {"@ without .", with([](Form& f) { f.friendEmail = "bob@example"; }), proper},
        {". before @", with([](Form& f) { f.email = "ann.x@example"; }),
         "&taf1=Ann&taf2=ann.x@example" + untouchedMessage + bob},
        {"@. alone", with([](Form& f) { f.email = "@."; }),
         "&taf1=Ann&taf2=@." + untouchedMessage + bob},
        {"name untouched", with([](Form& f) { f.name = "Your Name"; }), "Please Enter Your Name"},
        {"name placeholder with blanks", with([](Form& f) { f.name = " Your Name  "; }),
         "Please Enter Your Name"},
        {"name blank", with([](Form& f) { f.name = "   "; }), "Please Enter Your Name"},
        {"name in lower case", with([](Form& f) { f.name = "your name"; }),
         "&taf1=your%20name&taf2=ann@x.example" + untouchedMessage + bob},
        {"message emptied", with([](Form& f) { f.message = ""; }), "Please Enter Your Message"},
        {"message placeholder", with([](Form& f) { f.message = "Your Message"; }),
         "Please Enter Your Message"},
        {"friend's name untouched", with([](Form& f) { f.friendName = "Friend's Name"; }),
         "Please Enter Your Friend's Name"},
        {"friend's name empty", with([](Form& f) { f.friendName = ""; }),
         "Please Enter Your Friend's Name"},
        {"complete, hidden message untouched", Form{}, ann + untouchedMessage + bob},
        {"blanks around values", with([](Form& f) {
             // Blanks around each value are trimmed before it is encoded, and inner blanks become
             // %20.
             f.name = "  Ann Lee ", f.email = " ann@x.example  ", f.message = "  Hi there  ";
             f.friendName = " Bob", f.friendEmail = "bob@y.example ";
         }),
         "&taf1=Ann%20Lee&taf2=ann@x.example&taf3=Hi%20there" + bob},
        {"characters that would break the address", with([](Form& f) {
             // "&", "#", "+", "%", "=" and CR LF are encoded, while "@" is kept. Non-ASCII letters
             // are encoded byte by byte from UTF-8, so ë becomes %C3%AB and Å becomes %C3%85.
             f.name = "Tom & Jerry #1", f.email = "a+b@x.example";
             f.message = "100% sure\r\nbye=ok";
             f.friendName = "Zo\u00eb \u00c5s", f.friendEmail = "z@y.example";
         }),
         "&taf1=Tom%20%26%20Jerry%20%231&taf2=a%2Bb@x.example&taf3=100%25%20sure%0D%0Abye%3Dok"
         "&taf4=Zo%C3%AB%20%C3%85s&taf5=z@y.example"},
        {"line break typed in the message", with([](Form& f) { f.message = "Hi\r\nthere"; }),
         ann + "&taf3=Hi%0D%0Athere" + bob},
    };
    // The message and browser records are cleared for each case, because the window is shared
    // across all of them.
    for (const auto& [what, form, result] : cases) {
        messages.shown.clear();
        browser.opened.clear();
        view[frmNagScreen2::txtName].text = form.name;
        view[frmNagScreen2::txtEmail].text = form.email;
        view[frmNagScreen2::txtFriendName].text = form.friendName;
        view[frmNagScreen2::txtFriendEmail].text = form.friendEmail;
        view[frmNagScreen2::txtMessage].text = form.message.value_or("Your Message\r\n");

        window.cmdSubmit_Click();

        // An accepted case's result starts with the first parameter. The full address adds the
        // referral page in front and the product folder as taf6.
        if (result.starts_with("&taf1=")) {
            EXPECT_TRUE(messages.shown.empty()) << what;
            EXPECT_EQ(browser.opened,
                      std::vector<std::string>{ReferralPage + result + "&taf6=" + Folder})
                << what;
        } else {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{result}) << what;
            EXPECT_EQ(messages.shown[0].owner, view.owner()) << what;
            EXPECT_TRUE(browser.opened.empty()) << what;
        }
        // The boxes stay as they were, whatever the outcome.
        EXPECT_EQ(shown(frmNagScreen2::txtName), form.name) << what;
        EXPECT_EQ(shown(frmNagScreen2::txtEmail), form.email) << what;
    }
}

// Nothing remembers an earlier submission, so each valid press opens the same address again, and
// the window keeps the last one.
TEST_F(ExitWindowTest, EveryValidPressOpensTheReferralAgain) {
    view[frmNagScreen2::txtName].text = " Ann ";
    view[frmNagScreen2::txtEmail].text = "ann@x.example";
    view[frmNagScreen2::txtFriendName].text = "Bob";
    view[frmNagScreen2::txtFriendEmail].text = "bob@y.example";
    window.cmdSubmit_Click();
    window.cmdSubmit_Click();
    EXPECT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(browser.opened[0], browser.opened[1]);
    EXPECT_EQ(window.referral.ReferralAddress, browser.opened[1]);

    // A refused press still hands over the trimmed texts first.
    view[frmNagScreen2::txtFriendEmail].text = " ann@x.example ";
    window.cmdSubmit_Click();
    // The friend's e-mail trims to the sender's, so the press is refused as not distinct. The
    // stored fields are already trimmed nonetheless.
    EXPECT_EQ(window.referral.Fields.FriendEmail, "ann@x.example");
    EXPECT_EQ(window.referral.Fields.YourName, "Ann");
    EXPECT_EQ(browser.opened.size(), 2u);
    EXPECT_TRUE(view.showing);
}

// Every box of the form as full as it takes, of the worst characters: the address still fits
// within the length that every browser opens, and it is opened, not refused.
TEST_F(ExitWindowTest, TheLongestAddressTheFormBuildsFitsWithinTheLimit) {
    // The limit is the box's maximum length in the window's design.
    const auto limit = [](frmNagScreen2::Control box) {
        return frmNagScreen2::Design().controls[static_cast<std::size_t>(box)].maxLength;
    };
    // A three-byte character costs one text-box unit and nine address characters, while a
    // four-byte one costs two units and twelve. Both mixes are tried.
    for (const int bytes : {3, 4}) {
        for (const auto box :
             {frmNagScreen2::txtName, frmNagScreen2::txtEmail, frmNagScreen2::txtMessage,
              frmNagScreen2::txtFriendName, frmNagScreen2::txtFriendEmail}) {
            // A limit of zero would let a box take any length, and then no bound on the address
            // could hold.
            ASSERT_GT(limit(box), 0) << "box " << box << " takes any length";
            // The e-mail boxes begin with "a@." and "b@.", so they pass the proper-address check
            // and are distinct from each other.
            view[box].text = fakes::fullOf(bytes, limit(box),
                                           box == frmNagScreen2::txtEmail         ? "a@."
                                           : box == frmNagScreen2::txtFriendEmail ? "b@."
                                                                                  : "");
        }
        browser.opened.clear();
        window.cmdSubmit_Click();
        // A full form must be accepted without any message.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{});
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_LE(browser.opened[0].size(), modTellAFriend::LongestReferralAddress) << bytes;
    }
}

} // namespace
