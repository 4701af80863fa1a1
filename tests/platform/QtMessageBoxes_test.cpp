/*
 * Tests the Qt message boxes by showing real ones and answering them from inside their own modal
 * loop. Because show and showError block until the box closes, each test first queues a zero-delay
 * single-shot timer. Its callback runs once the box is the active modal widget, records what it
 * sees into locals captured by reference, then clicks a button or sends a key so the call returns.
 * The checks cover the caption, plain-text format, icon, buttons and default, line breaks,
 * ownership, modality, stay-on-top, width and focus, and which answer Enter and Escape give.
 */
#include "platform/qt/QtMessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Snapshot of the box taken while it is open, since show returns only after the box has closed;
// the defaults remain whenever the callback never filled them in.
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
    // Fires once control is inside the box's modal loop; the reference captures stay valid because
    // show below does not return before the callback has answered the box.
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
        // A box with no default button leaves defaultButton at NoButton.
        if (box->defaultButton()) {
            seen.defaultButton = box->standardButton(box->defaultButton());
        }
        // button() gives null when the box lacks that standard button; closing the box then still
        // lets show return, so the failure is reported instead of the test waiting.
        if (QAbstractButton* button = box->button(press)) {
            button->click();
        } else {
            ADD_FAILURE() << "no such button";
            box->close();
        }
    });
    platform::QtMessageBoxes boxes;
    // The answer goes out through the reference while seen is returned, so a caller gets both from
    // one showing.
    answer = boxes.show(platform::NoOwner, text, icon, buttons);
    return seen;
}

// The caption comes from the box itself, not from the caller, and the tag in the text must show
// literally: the plain-text format keeps Qt from reading it as markup.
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

// Runs the same Yes/No box twice, once pressing each button, and expects Yes as the default both
// times.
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

// A lone CR and a CRLF both become one line feed: First line\rSecond\r\nThird reads back as First
// line\nSecond\nThird.
TEST(QtMessageBoxes, CarriageReturnStartsANewLine) {
    platform::MessageAnswer answer{};
    const auto seen =
        showAndAnswer(platform::MessageIcon::Information, platform::MessageButtons::YesNo,
                      QMessageBox::No, answer, "First line\rSecond\r\nThird");
    EXPECT_EQ(seen.text, "First line\nSecond\nThird");
}

// Shows an error box owned by `owner` and hands it to `look` once it is up; then presses Enter.
void showOwnedBy(QWidget* owner, const std::function<void(QMessageBox&)>& look) {
    // Set only by the callback, so the check after showError fails if no box came up.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box on screen";
            return;
        }
        look(*box);
        looked = true;
        // Return activates the default button, which closes the single-button error box.
        QTest::keyClick(box, Qt::Key_Return);
    });
    platform::QtMessageBoxes().showError({owner}, "Please Enter Your Name");
    EXPECT_TRUE(looked);
}

TEST(QtMessageBoxes, ABoxBelongsToItsWindowAndKeepsItsFocus) {
    // Runs once with an ordinary window and once with a stay-on-top one, whose flag the box is
    // expected to carry too.
    for (const bool onTop : {false, true}) {
        QWidget window;
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        // box here is a line edit in the window, the control that asks for the message; other
        // gives the focus somewhere else it could go.
        auto* box = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);

        showOwnedBy(box, [&](QMessageBox& shown) {
            // The owner is the window, whichever of its controls asked.
            EXPECT_EQ(shown.parentWidget(), &window);
            EXPECT_TRUE(shown.isWindow());
            EXPECT_EQ(shown.windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            // Wide enough for the whole caption in the title bar beside its icon and three
            // buttons (about 100 pixels together), however short the message.
            QFont bold = shown.font();
            bold.setBold(true);
            EXPECT_GE(shown.width(),
                      QFontMetrics(bold).horizontalAdvance("Ravoz Heart Attack Risk Calculator") +
                          100);
            // The box must take activation from the window while it is up.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        });
        // Handing the activation back is the window manager's part; the window keeps its focus
        // on the control the user was on.
        EXPECT_EQ(window.focusWidget(), box) << "on top: " << onTop;
    }
}

// The single-instance message and the update question: nothing of the program shows, and
// another window (a first copy's always-on-top exit window) may cover the screen's middle.
TEST(QtMessageBoxes, ABoxWithoutOwnerComesUpActiveAndStaysOnTop) {
    // Stays false unless the box became the active window, so the test also fails when no box
    // appeared.
    bool active = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            EXPECT_EQ(box->parentWidget(), nullptr);
            EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            active = QTest::qWaitForWindowActive(box);
            box->button(QMessageBox::Ok)->click();
        }
    });
    platform::QtMessageBoxes().show(platform::NoOwner, "Application is already running",
                                    platform::MessageIcon::Information,
                                    platform::MessageButtons::Ok);
    EXPECT_TRUE(active);
}

TEST(QtMessageBoxes, EnterAndEscapeAnswerAsTheButtonsSay) {
    struct Case {
        platform::MessageButtons buttons;
        Qt::Key key;
        platform::MessageAnswer answer;
    };
    using platform::MessageAnswer;
    using platform::MessageButtons;
    // Escape with a lone Ok still answers Ok; with Yes/No, Return gives the default Yes and Escape
    // gives No.
    for (const auto& c : {Case{MessageButtons::Ok, Qt::Key_Return, MessageAnswer::Ok},
                          Case{MessageButtons::Ok, Qt::Key_Escape, MessageAnswer::Ok},
                          Case{MessageButtons::YesNo, Qt::Key_Return, MessageAnswer::Yes},
                          Case{MessageButtons::YesNo, Qt::Key_Escape, MessageAnswer::No}}) {
        QTimer::singleShot(0, [&] {
            if (auto* box = QApplication::activeModalWidget()) {
                // Sends the key to the box's focused control when it has one, as a user's key
                // press would reach it, otherwise to the box.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, c.key);
            }
        });
        // A key that answers nothing would leave the box open: close it after a while then.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        // 3000 ms; guard is local to the loop body, so it is destroyed, and stopped, at the end of
        // each case.
        guard.start(3000);
        const auto answer = platform::QtMessageBoxes().show(
            platform::NoOwner, "Question", platform::MessageIcon::Information, c.buttons);
        EXPECT_EQ(answer, c.answer) << "key " << c.key;
    }
}

} // namespace
