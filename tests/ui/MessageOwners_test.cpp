// Every message box a window shows belongs to that window, so that it stands above it (the
// always-on-top exit window included) instead of behind it.
#include "risk/modHeartAttack.h"
#include "tests/ui/WindowFixture.h"
#include "ui/frmMain.h"
#include "ui/frmNagScreen2.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Windows : fakes::FakeServices {
    // Both windows are created and shown for each case. No delete is needed here because
    // FakeServices' destructor deletes every widget windows.live() reports.
    Windows() {
        random.values = {0.5f};
        main = new ui::frmMain(services, session);
        exit = new ui::frmNagScreen2(services);
        main->show();
        exit->show();
    }

    modHeartAttack::RiskSession session;
    ui::frmMain* main;
    ui::frmNagScreen2* exit;
};

// setText sends no key events. So the typed-character checks, which the cases below trigger with
// QTest::keyClick, do not fire while the form is filled.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->setText(text);
}

TEST(MessageOwners, EachBoxBelongsToTheWindowWhoseHandlerShowsIt) {
    struct Case {
        const char* message;
        bool ownedByExitWindow;
        std::function<void(Windows&)> act;
    };
    // Builds an action that fills the four exit-window fields and presses Submit. Each use below
    // passes values that break exactly one check.
    const auto submitWith = [](QString email, QString friendEmail, QString name,
                               QString friendName) {
        return [=](Windows& w) {
            typeInto(w.exit->txtEmail, email);
            typeInto(w.exit->txtFriendEmail, friendEmail);
            typeInto(w.exit->txtName, name);
            typeInto(w.exit->txtFriendName, friendName);
            w.exit->cmdSubmit->click();
        };
    };
    const Case cases[] = {
        {"Only numbers are accepted", false,
         [](Windows& w) {
             w.main->txtAge->setFocus();
             // A letter typed into the age field triggers the numbers-only message.
             QTest::keyClick(w.main->txtAge, Qt::Key_A);
         }},
        {"Please enter your age", false, [](Windows& w) { w.main->cmdNext->click(); }},
        {"Your age must be between 30 and 74", false,
         [](Windows& w) {
             // 29 sits just below the 30-to-74 range the message states.
             w.main->txtAge->setText("29");
             w.main->cmdNext->click();
         }},
        {"Email Address Cannot Contain Space", true,
         [](Windows& w) {
             w.exit->txtEmail->setFocus();
             QTest::keyClick(w.exit->txtEmail, Qt::Key_Space);
         }},
        {"Email Address Cannot Contain Space", true,
         [](Windows& w) {
             w.exit->txtFriendEmail->setFocus();
             QTest::keyClick(w.exit->txtFriendEmail, Qt::Key_Space);
         }},
        {"Please Enter Proper Email Address", true, [](Windows& w) { w.exit->cmdSubmit->click(); }},
        {"Please Enter Distinct Email Addresses", true, submitWith("a@b.c", "a@b.c", "Ann", "Bob")},
        {"Please Enter Your Name", true, submitWith("a@b.c", "b@c.d", "", "Bob")},
        {"Please Enter Your Friend's Name", true, submitWith("a@b.c", "b@c.d", "Ann", "")},
        {"Please Enter Your Message", true,
         [submitWith](Windows& w) {
             // Everything else is valid, so only the emptied message field is reported.
             w.exit->txtMessage->setPlainText("");
             submitWith("a@b.c", "b@c.d", "Ann", "Bob")(w);
         }},
    };
    for (const auto& c : cases) {
        // A fresh pair of windows per case, so field contents and boxes from earlier cases do not
        // carry over.
        Windows w;
        c.act(w);
        // ASSERT so that shown[0] is read only when exactly one box appeared.
        ASSERT_EQ(w.messages.texts(), std::vector<std::string>{c.message});
        const void* owner =
            c.ownedByExitWindow ? static_cast<QWidget*>(w.exit) : static_cast<QWidget*>(w.main);
        EXPECT_EQ(w.messages.shown[0].owner, owner) << c.message;
    }
}

} // namespace
