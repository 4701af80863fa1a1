// The Qt windows, reached as a user reaches them: opened through the Qt window factory, found by
// their names, clicked and typed into through their native windows (offscreen).
#include "tests/conformance/FaceDriver.h"

#include "ui/qt/QtWindowFactory.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

namespace conformance {
namespace {

// Takes the length from the view, so the text need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every lookup goes through Qt object names that the factory's windows share with the designs: a
// window by its top-level name, a control by a child's name inside it. Each action ends with
// settle, so the next step sees what the action's events caused.
class QtFace final : public FaceDriver {
public:
    // Both timers fire from whatever event loop is running, so they reach a modal window while the
    // action that opened it is still waiting. The poll runs every 10 milliseconds while a function
    // waits and runs that function in the window. The guard runs every 5 seconds, fails the test
    // and closes any modal window that shows outside such a run.
    QtFace() {
        useFactory(factory_);
        modalPoll_.setInterval(10);
        QObject::connect(&modalPoll_, &QTimer::timeout, [this] { runInModal(); });
        // A modal window no row expects must not wait for a user that never comes.
        strayModalGuard_.setInterval(5000);
        QObject::connect(&strayModalGuard_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !inModal_) {
                ADD_FAILURE() << "a modal window opened that no step expected: "
                              << modal->objectName().toStdString();
                modal->close();
            }
        });
        strayModalGuard_.start();
    }

    ~QtFace() override {
        modalPoll_.stop();
        strayModalGuard_.stop();
        // The windows go before the services they use. Deleting one window may delete others of
        // the list (its menus, its lists' pop-ups).
        QList<QPointer<QWidget>> windows;
        // Guarded pointers are taken first, so a window already deleted along with another reads
        // as null; menus and windows not deleted on close are left to their owners.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            windows.append(window);
        }
        for (const QPointer<QWidget>& window : windows) {
            if (window && window->testAttribute(Qt::WA_DeleteOnClose) &&
                !window->inherits("QMenu")) {
                delete window.data();
            }
        }
        // Deletions posted with deleteLater run now, while the services still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void open(Window window) override {
        openThroughFactory(window);
        settle();
    }

    void whenModalOpens(std::function<void()> whileOpen) override {
        whileModal_ = std::move(whileOpen);
        // The poll runs only while a function waits; an empty function stops it.
        if (whileModal_) {
            modalPoll_.start();
        } else {
            modalPoll_.stop();
        }
    }

    void click(Ref control) override {
        // Every other window is refused while a modal one shows.
        QWidget* window = takingInput(control.window);
        QObject* object = objectOf(control);
        if (!window || !object) {
            return settle();
        }
        if (auto* action = qobject_cast<QAction*>(object)) {
            // Chosen from its menu: only an entry the menu shows, switched on.
            if (action->isVisible() && action->isEnabled()) {
                action->trigger();
            }
            return settle();
        }
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget) {
            return settle();
        }
        // Through the native window, on whatever lies in front there, as a user's click.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(window, widget->rect().center()));
        settle();
    }

    void type(std::string_view text) override {
        for (const char c : text) {
            // The focus window is read again for each character, as one keystroke may open or
            // close a window.
            if (QWindow* window = QGuiApplication::focusWindow()) {
                QTest::keyClick(window, c);
            }
        }
        settle();
    }

    void press(Key key) override {
        QWindow* window = QGuiApplication::focusWindow();
        if (!window) {
            return settle();
        }
        switch (key) {
        case Key::Tab:
            QTest::keyClick(window, Qt::Key_Tab);
            break;
        case Key::ShiftTab:
            // As X11 delivers it.
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Key::Enter:
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case Key::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Key::Space:
            QTest::keyClick(window, Qt::Key_Space);
            break;
        case Key::Backspace:
            QTest::keyClick(window, Qt::Key_Backspace);
            break;
        case Key::Down:
            QTest::keyClick(window, Qt::Key_Down);
            break;
        }
        settle();
    }

    void pressAlt(char letter) override {
        QWindow* window = QGuiApplication::focusWindow();
        if (!window) {
            return settle();
        }
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        // Qt's letter keys run in order from Key_A, so the lowered letter's offset from 'a' gives
        // the key: 'c' gives Key_A plus 2.
        QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_A + (lower - 'a')), Qt::AltModifier);
        // A button pressed by its access key shows itself pressed, and clicks a moment later.
        static_cast<void>(QTest::qWaitFor(
            [] {
                // Ready once no button anywhere is held down; the wait gives up after 2 seconds.
                for (QWidget* widget : QApplication::allWidgets()) {
                    if (auto* button = qobject_cast<QAbstractButton*>(widget);
                        button && button->isDown()) {
                        return false;
                    }
                }
                return true;
            },
            2000));
        settle();
    }

    void choose(Ref list, int index) override {
        if (takingInput(list.window)) {
            // The index is set in code rather than through the open list; a disabled list, or a
            // window behind a modal one, is left alone.
            if (auto* box = qobject_cast<QComboBox*>(objectOf(list)); box && box->isEnabled()) {
                box->setCurrentIndex(index);
            }
        }
        settle();
    }

    void closeBox(Window which) override {
        if (QWidget* window = takingInput(which)) {
            // Closing the native window asks the widget to close, as the close box does.
            window->windowHandle()->close();
        }
        settle();
    }

    std::optional<Ref> focus() override {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            return std::nullopt;
        }
        // Focus outside the program's windows, or on a control whose name the design lacks, gives
        // none.
        const auto window = windowNamed(focused->window()->objectName().toStdString());
        if (!window) {
            return std::nullopt;
        }
        return Ref::named(*window, focused->objectName().toStdString());
    }

    std::string text(Ref control) override {
        QObject* object = objectOf(control);
        if (!object) {
            return "(no such control on screen)";
        }
        if (auto* box = qobject_cast<QLineEdit*>(object)) {
            return box->text().toStdString();
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
            // The raw text keeps Qt's Unicode paragraph and line separators; both become CR LF,
            // the form the driver reports for memo boxes.
            QString text = memo->document()->toRawText();
            text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
            text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
            return text.toStdString();
        }
        if (auto* list = qobject_cast<QComboBox*>(object)) {
            return list->currentText().toStdString();
        }
        if (auto* label = qobject_cast<QLabel*>(object)) {
            return label->text().toStdString();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            return button->text().toStdString();
        }
        if (auto* frame = qobject_cast<QGroupBox*>(object)) {
            return frame->title().toStdString();
        }
        // Controls of any other kind show no text here.
        return {};
    }

    std::optional<forms::frmMain::Step> stepInFront() override {
        QWidget* main = windowOf(Window::Main);
        if (!main) {
            return std::nullopt;
        }
        std::optional<forms::frmMain::Step> front;
        qsizetype frontIndex = -1;
        for (const auto step :
             {forms::frmMain::PersonalDetails, forms::frmMain::Questions, forms::frmMain::Result}) {
            // Any missing step frame gives none rather than a partial answer.
            auto* frame = qobject_cast<QWidget*>(objectOf(forms::frmMain::fraStep(step)));
            if (!frame) {
                return std::nullopt;
            }
            // Siblings are kept in stacking order, the front one last.
            const qsizetype index = frame->parentWidget()->children().indexOf(frame);
            // A larger index lies further in front, so the frame with the highest index wins.
            if (index > frontIndex) {
                frontIndex = index;
                front = step;
            }
        }
        return front;
    }

    std::vector<Window> showing() override {
        std::vector<Window> shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Hidden top-level windows, and ones whose names match no design, are left out.
            if (!window->isVisible()) {
                continue;
            }
            if (const auto which = windowNamed(window->objectName().toStdString())) {
                shown.push_back(*which);
            }
        }
        return shown;
    }

protected:
    std::optional<Window> ownerOf(void* owner) const override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Only a top-level widget that still exists counts; any other owner gives none.
            if (window == owner) {
                return windowNamed(window->objectName().toStdString());
            }
        }
        return std::nullopt;
    }

private:
    // The window of the program on screen.
    static QWidget* windowOf(Window which) {
        const QString name = qs(designOf(which).name);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The first visible top-level window with the design's name; a hidden one with that
            // name is ignored.
            if (window->isVisible() && window->objectName() == name) {
                return window;
            }
        }
        return nullptr;
    }

    // The window, when it is on screen and no modal window keeps it from input.
    static QWidget* takingInput(Window which) {
        QWidget* window = windowOf(which);
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window the result is simply windowOf, which may be null.
        return modal && modal != window ? nullptr : window;
    }

    static QObject* objectOf(Ref control) {
        QWidget* window = windowOf(control.window);
        // The search is recursive over all descendants, so actions named after design entries are
        // found as well as widgets.
        return window ? window->findChild<QObject*>(qs(control.name())) : nullptr;
    }

    // Lets the windows handle what the action started: closing, activating, deleting.
    void settle() {
        // Events first, then the deletions they posted, then the events those deletions cause.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Nothing more is needed when a window has the focus or none of the program's windows
        // show.
        if (QGuiApplication::focusWindow() || showing().empty()) {
            noteActiveWindow();
            return;
        }
        // A window that has just shown, or taken over from one that closed, becomes active.
        static_cast<void>(
            QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 200));
        // When the active window closes, the window manager gives the activation back to the
        // window that had it before, if that is still on screen; the offscreen platform has no
        // window manager.
        if (!QGuiApplication::focusWindow()) {
            // Newest first, skipping windows that have since been deleted or hidden.
            for (auto window = activeBefore_.rbegin(); window != activeBefore_.rend(); ++window) {
                if (*window && (*window)->isVisible()) {
                    (*window)->activateWindow();
                    static_cast<void>(QTest::qWaitForWindowActive(*window));
                    break;
                }
            }
        }
        noteActiveWindow();
    }

    void noteActiveWindow() {
        QWidget* active = QApplication::activeWindow();
        // A window is added only when it differs from the last one, so repeated settles do not
        // stack it; it may still appear again further back.
        if (active && (activeBefore_.empty() || activeBefore_.back() != active)) {
            activeBefore_.append(active);
        }
    }

    void runInModal() {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks before the modal window shows are ignored, and the poll keeps going.
        if (!whileModal_ || !modal || !modal->isVisible()) {
            return;
        }
        // Stopped and emptied first, so the function runs once even though it runs inside a timer
        // tick while the event loop keeps turning.
        modalPoll_.stop();
        const auto whileOpen = std::exchange(whileModal_, nullptr);
        // Guarded, since the function may close and delete the window.
        QPointer<QWidget> window(modal);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Marks the run so that the stray-modal guard leaves this window alone.
        inModal_ = true;
        whileOpen();
        inModal_ = false;
        if (window && window->isVisible()) {
            window->close();
        }
    }

    ui::QtWindowFactory factory_;
    std::function<void()> whileModal_;
    QTimer modalPoll_;
    QTimer strayModalGuard_;
    bool inModal_ = false;
    // The windows that were active, the latest last.
    QList<QPointer<QWidget>> activeBefore_;
};

} // namespace

// The test program built with this file drives the Qt windows.
std::unique_ptr<FaceDriver> makeFaceDriver() {
    return std::make_unique<QtFace>();
}

} // namespace conformance
