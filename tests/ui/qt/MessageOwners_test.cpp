// Every message box a window shows belongs to that window, so that it stands above it (the
// always-on-top exit window included) instead of behind it: each view hands its own window as the
// owner.
#include "risk/modHeartAttack.h"
#include "tests/ui/qt/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using fakes::at;

TEST(MessageOwners, EachBoxBelongsToTheWindowWhoseHandlerShowsIt) {
    fakes::FakeServices p;
    p.random.values = {0.5f};
    modHeartAttack::RiskSession session;
    ui::QtFormWindow* main = p.openMainWindow(session);
    ui::QtFormWindow* exit = p.openExitWindow();
    main->widget().show();
    exit->widget().show();

    auto* age = at<QLineEdit>(main, forms::frmMain::txtAge);
    age->setFocus();
    QTest::keyClick(age, Qt::Key_A);
    at<QPushButton>(exit, forms::frmNagScreen2::cmdSubmit)->click();

    ASSERT_EQ(p.messages.texts(), (std::vector<std::string>{"Only numbers are accepted",
                                                            "Please Enter Proper Email Address"}));
    EXPECT_EQ(p.messages.shown[0].owner, &main->widget());
    EXPECT_EQ(p.messages.shown[1].owner, &exit->widget());
}

} // namespace
