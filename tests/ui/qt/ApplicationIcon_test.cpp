#include "risk/modHeartAttack.h"
#include "tests/ui/qt/WindowFixture.h"
#include "ui/qt/WindowLook.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QSize>

#include <gtest/gtest.h>

namespace {

// The sizes the windows carry; the larger installed sizes are checked with the package.
const QList<QSize> Sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

TEST(ApplicationIcon, EverySizeIsAnImageOfThatSizeWithATransparentSurround) {
    for (const QSize& size : Sizes) {
        SCOPED_TRACE(size.width());
        const QImage image(QStringLiteral(":/icons/%1.png").arg(size.width()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), size);
        ASSERT_TRUE(image.hasAlphaChannel());
        // The heart leaves the corners clear and fills the middle of the square.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size.width() - 1, size.height() - 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() * 3 / 4)), 255);
    }
    EXPECT_EQ(ui::applicationIcon().availableSizes(), Sizes);
}

TEST(ApplicationIcon, EveryWindowShowsIt) {
    fakes::FakeServices p;
    modHeartAttack::RiskSession session;
    p.random.values = {0.3f};

    ui::QtFormWindow* main = p.openMainWindow(session);
    ui::QtFormWindow* about = p.openAbout();
    ui::QtFormWindow* exit = p.openExitWindow();
    for (QWidget* window : {&main->widget(), &about->widget(), &exit->widget()}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->windowIcon().availableSizes(), Sizes);
    }
    // The About box and the exit window also draw it inside.
    EXPECT_FALSE(fakes::at<QLabel>(about, forms::frmAbout::picIcon)->pixmap().isNull());
    EXPECT_FALSE(
        fakes::at<QLabel>(exit, forms::frmNagScreen2::picNagscreen2Icon)->pixmap().isNull());
}

} // namespace
