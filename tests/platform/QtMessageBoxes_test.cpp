#include "platform/qt/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    int buttonCount = 0;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Looks at the box once it is on screen, then presses the button named `press`.
SeenBox showAndAnswer(platform::MessageIcon icon, platform::MessageButtons buttons,
                      QMessageBox::StandardButton press, platform::MessageAnswer& answer,
                      std::string_view text = "Only numbers are <b>accepted</b>") {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box on screen";
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        seen.buttonCount = static_cast<int>(box->buttons().size());
        if (box->defaultButton()) {
            seen.defaultButton = box->standardButton(box->defaultButton());
        }
        if (QAbstractButton* button = box->button(press)) {
            button->click();
        } else {
            ADD_FAILURE() << "no such button";
            box->close();
        }
    });
    platform::QtMessageBoxes boxes;
    answer = boxes.show(text, icon, buttons);
    return seen;
}

TEST(QtMessageBoxes, ErrorBoxHasStopIconOneOkAndTheTitle) {
    platform::MessageAnswer answer{};
    const auto seen = showAndAnswer(platform::MessageIcon::Stop, platform::MessageButtons::Ok,
                                    QMessageBox::Ok, answer);
    EXPECT_EQ(seen.title, "Ravoz Heart Attack Risk Calculator");
    EXPECT_EQ(seen.text, "Only numbers are <b>accepted</b>");
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttonCount, 1);
    EXPECT_EQ(answer, platform::MessageAnswer::Ok);
}

TEST(QtMessageBoxes, QuestionHasYesAsDefaultAndReportsTheAnswer) {
    for (const auto& [press, expected] :
         {std::pair{QMessageBox::Yes, platform::MessageAnswer::Yes},
          std::pair{QMessageBox::No, platform::MessageAnswer::No}}) {
        platform::MessageAnswer answer{};
        const auto seen = showAndAnswer(platform::MessageIcon::Information,
                                        platform::MessageButtons::YesNo, press, answer);
        EXPECT_EQ(seen.icon, QMessageBox::Information);
        EXPECT_EQ(seen.buttonCount, 2);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
        EXPECT_EQ(answer, expected);
    }
}

TEST(QtMessageBoxes, CarriageReturnStartsANewLine) {
    platform::MessageAnswer answer{};
    const auto seen =
        showAndAnswer(platform::MessageIcon::Information, platform::MessageButtons::YesNo,
                      QMessageBox::No, answer, "First line\rSecond\r\nThird");
    EXPECT_EQ(seen.text, "First line\nSecond\nThird");
}

} // namespace
