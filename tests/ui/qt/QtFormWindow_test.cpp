// The generic window against a small window of the tests' own: the widget it makes for a design,
// the design's stacking, fitting and first focus, every routed event reaching its handler, and a
// failing handler stopping at the event boundary.
#include "forms/Form.h"
#include "platform/AppInfo.h"
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/qt/WindowFixture.h"
#include "ui/qt/ClickableLabel.h"
#include "ui/qt/QtFormWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using forms::Border;
using forms::ControlDesign;
using forms::ControlKind;
using forms::FormDesign;

// The menus come last, so that a design without them is the same table cut short.
#define PROBE_CONTROLS(X)                                                                          \
    X(cmdGo, "cmdGo")                                                                              \
    X(chkPress, "chkPress")                                                                        \
    X(lblLink, "lblLink")                                                                          \
    X(txtTyped, "txtTyped")                                                                        \
    X(txtPlain, "txtPlain")                                                                        \
    X(fraPanel, "fraPanel")                                                                        \
    X(lblTitle, "lblTitle")                                                                        \
    X(mnuFile, "mnuFile")                                                                          \
    X(mnuOpen, "mnuOpen")

// Writes down every event it handles; the one named `failing` throws once written down.
class Probe final : public forms::RoutedForm<Probe> {
public:
    // The ids follow the order of PROBE_CONTROLS, which is also the order of probeControls() and
    // of ControlNames, so an id indexes both tables; ControlCount closes the list and sizes the
    // arrays.
    enum Control : forms::ControlId { PROBE_CONTROLS(FORMS_CONTROL_ID) ControlCount };
    static constexpr std::array<std::string_view, ControlCount> ControlNames{
        PROBE_CONTROLS(FORMS_CONTROL_NAME)};
    // The last two entries of PROBE_CONTROLS, mnuFile and mnuOpen; probeDesign drops them with
    // controls.first(ControlCount - MenuCount), so this count must match the menus at the table's
    // end.
    static constexpr int MenuCount = 2;

    // The table that ties each control's event to its handler, defined below.
    static std::span<const forms::Route<Probe>> Routes();

    // Holds the fixture's log and failing name by reference, so both must outlive the form; a
    // change to failing is seen at once.
    Probe(forms::FormView& view, forms::Services& services, std::vector<std::string>& log,
          const std::string& failing)
        : RoutedForm(view, services), log_(log), failing_(failing) {}

    // Each handler only passes its event's name to run, so the log records the order in which
    // routed events arrived.
    void Form_Load() override { run("Load"); }
    void Form_Unload() override { run("Unload"); }
    void cmdGo_Click() { run("cmdGo Click"); }
    void chkPress_Click() { run("chkPress Click"); }
    void lblLink_Click() { run("lblLink Click"); }
    void mnuOpen_Click() { run("mnuOpen Click"); }
    void txtTyped_GotFocus() { run("txtTyped GotFocus"); }
    void txtTyped_LostFocus() { run("txtTyped LostFocus"); }
    // Goes through the view as a handler would, so the label's fitting runs on every new text.
    void setTitle(const QString& text) { view_.setText(lblTitle, text.toStdString()); }
    // Refuses an "x".
    void txtTyped_KeyPress(std::int16_t& keyAscii) {
        // Logs the key as a one-character suffix: 'a' gives "txtTyped KeyPress a".
        run("txtTyped KeyPress " + std::string(1, static_cast<char>(keyAscii)));
        if (keyAscii == 'x') {
            // A zero keyAscii refuses the key; EveryRoutedEventReachesItsHandler checks that the
            // "x" never reaches the text.
            keyAscii = 0;
        }
    }

private:
    // The event is logged before it may throw, so a failing event still appears in the log; the
    // failure test therefore expects the full EveryEvent list every time.
    void run(const std::string& event) {
        log_.push_back(event);
        if (event == failing_) {
            throw std::runtime_error(event + " failed");
        }
    }

    std::vector<std::string>& log_;
    const std::string& failing_;
};

// Only these seven events are routed; txtPlain, fraPanel, lblTitle and mnuFile have none, so
// typing in txtPlain logs nothing.
std::span<const forms::Route<Probe>> Probe::Routes() {
    using W = Probe;
    // Static storage, so the span returned below stays valid after the function ends.
    static constexpr forms::Route<W> routes[] = {
        forms::onClick<W>(cmdGo, &W::cmdGo_Click),
        forms::onClick<W>(chkPress, &W::chkPress_Click),
        forms::onClick<W>(lblLink, &W::lblLink_Click),
        forms::onClick<W>(mnuOpen, &W::mnuOpen_Click),
        forms::onKeyPress<W>(txtTyped, &W::txtTyped_KeyPress),
        forms::onGotFocus<W>(txtTyped, &W::txtTyped_GotFocus),
        forms::onLostFocus<W>(txtTyped, &W::txtTyped_LostFocus),
    };
    return routes;
}

// The design rows, in id order; static so every design's span over them stays valid.
const std::array<ControlDesign, Probe::ControlCount>& probeControls() {
    using P = Probe;
    // Builds a row from an id, kind, place in twips and optional caption, taking the name from
    // ControlNames so the two tables cannot disagree.
    const auto control = [](P::Control id, ControlKind kind, forms::Twips place,
                            std::string caption = {}) {
        return ControlDesign{.name = P::ControlNames[id],
                             .kind = kind,
                             .place = place,
                             .caption = std::move(caption)};
    };
    static const std::array<ControlDesign, P::ControlCount> controls{
        control(P::cmdGo, ControlKind::Button, {150, 150, 1500, 375}, "&Go"),
        control(P::chkPress, ControlKind::PushToggle, {1800, 150, 1500, 375}, "Press"),
        control(P::lblLink, ControlKind::LinkLabel, {3450, 150, 900, 375}, "Link"),
        control(P::txtTyped, ControlKind::TextBox, {150, 750, 1500, 375}),
        control(P::txtPlain, ControlKind::TextBox, {1800, 750, 1500, 375}),
        control(P::fraPanel, ControlKind::Frame, {4500, 600, 1350, 2250}, "Panel"),
        [] {
            // Defined after the panel, yet under it; 300 pixels of room before it.
            ControlDesign title{.name = P::ControlNames[P::lblTitle],
                                .kind = ControlKind::Label,
                                .place = {150, 1500, 600, 435},
                                .font = forms::verdana(18),
                                .caption = "ABC",
                                .autoSize = true};
            // Stacked under the panel though listed after it, which the stacking test checks with
            // inFront.
            title.stacksUnder = P::fraPanel;
            // Fitting shrinks the font so the label's right edge stays before the panel's left
            // edge minus FittedGapPixels.
            title.endsBefore = P::fraPanel;
            return title;
        }(),
        ControlDesign{
            .name = P::ControlNames[P::mnuFile], .kind = ControlKind::Menu, .caption = "&File"},
        ControlDesign{.name = P::ControlNames[P::mnuOpen],
                      .kind = ControlKind::MenuEntry,
                      .parent = P::mnuFile,
                      .caption = "&Open"},
    };
    return controls;
}

// A design of the probe's window; it lives as long as the tests.
const FormDesign& probeDesign(Border border, bool withMenus,
                              forms::ControlId firstFocus = forms::NoControl) {
    // txtTyped comes first, so a design naming no first focus starts there.
    static constexpr std::array<forms::ControlId, 4> tabOrder{Probe::txtTyped, Probe::txtPlain,
                                                              Probe::cmdGo, Probe::chkPress};
    // A list, so references handed out stay valid as later calls append; a vector could move
    // earlier designs. Each call adds a new design.
    static std::list<FormDesign> designs;
    const std::span<const ControlDesign> controls(probeControls());
    // 6000 by 3000 twips at 15 twips to the pixel gives the 400 by 200 pixel client the size
    // checks expect.
    return designs.emplace_back(FormDesign{
        .name = "frmProbe",
        .border = border,
        .width = 6000,
        .height = 3000,
        .caption = "Probe",
        .controls = withMenus ? controls : controls.first(Probe::ControlCount - Probe::MenuCount),
        .tabOrder = tabOrder,
        .firstFocus = firstFocus,
    });
}

class FormWindowTest : public testing::Test {
protected:
    // The factory captures the fixture, so every probe writes into the same log and reads the same
    // failing name.
    ui::QtFormWindow* open(const FormDesign& design) {
        return &ui::QtFormWindow::create(design, [this](forms::FormView& view) {
            return std::make_unique<Probe>(view, f.services, log, failing);
        });
    }

    template <typename T> T* at(ui::QtFormWindow* window, Probe::Control control) {
        return fakes::at<T>(window, control);
    }

    // Declared before the services, whose end deletes the windows left open.
    std::vector<std::string> log;
    std::string failing;
    fakes::FakeServices f;
};

TEST_F(FormWindowTest, MakesTheWindowItsDesignCallsFor) {
    struct Case {
        Border border;
        bool withMenus;
        const char* kind;
    };
    // With menus the window is a QMainWindow whatever its border; without them only FixedDialog
    // gives a QDialog, the rest a plain QWidget.
    for (const auto& [border, withMenus, kind] : {
             Case{Border::FixedSingle, true, "QMainWindow"},
             Case{Border::FixedDialog, true, "QMainWindow"},
             Case{Border::FixedDialog, false, "QDialog"},
             Case{Border::FixedSingle, false, "QWidget"},
             Case{Border::FixedTool, false, "QWidget"},
         }) {
        SCOPED_TRACE(kind);
        ui::QtFormWindow* window = open(probeDesign(border, withMenus));
        QWidget* widget = &window->widget();
        EXPECT_STREQ(widget->metaObject()->className(), kind);
        EXPECT_EQ(widget->objectName(), "frmProbe");
        EXPECT_TRUE(widget->isWindow());
        EXPECT_FALSE(widget->isVisible());
        EXPECT_TRUE(widget->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
        // of maps the top-level widget back to its window and gives null for a child widget such
        // as the panel.
        EXPECT_EQ(ui::QtFormWindow::of(widget), window);
        EXPECT_EQ(ui::QtFormWindow::of(at<QWidget>(window, Probe::fraPanel)), nullptr);
        EXPECT_EQ(&window->form(), &window->form<Probe>());
        // With a menu bar the controls sit in the central widget, so the designed size is checked
        // there rather than on the window.
        if (auto* mainWindow = qobject_cast<QMainWindow*>(widget)) {
            EXPECT_EQ(at<QWidget>(window, Probe::cmdGo)->parentWidget(),
                      mainWindow->centralWidget());
            EXPECT_EQ(mainWindow->centralWidget()->size(), QSize(400, 200));
        } else {
            EXPECT_EQ(at<QWidget>(window, Probe::cmdGo)->parentWidget(), widget);
            EXPECT_EQ(widget->size(), QSize(400, 200));
        }
        // Deleting the widget directly ends the window without an Unload entry, as the log check
        // below shows.
        delete widget;
    }
    EXPECT_EQ(ui::QtFormWindow::of(nullptr), nullptr);
    // Five cases, each loaded once and none unloaded.
    EXPECT_EQ(log, std::vector<std::string>(5, "Load"));
}

TEST_F(FormWindowTest, FocusStartsWhereTheDesignSays) {
    struct Case {
        forms::ControlId firstFocus;
        Probe::Control focused;
    };
    for (const auto& [firstFocus, focused] : {
             Case{Probe::chkPress, Probe::chkPress},
             // None named: the first of the tab order.
             Case{forms::NoControl, Probe::txtTyped},
         }) {
        // FixedTool without menus gives a plain widget, whose focus widget can be read without
        // showing it.
        ui::QtFormWindow* window = open(probeDesign(Border::FixedTool, false, firstFocus));
        EXPECT_EQ(window->widget().focusWidget(), at<QWidget>(window, focused))
            << Probe::ControlNames[focused];
        delete &window->widget();
    }
}

TEST_F(FormWindowTest, ALabelEndingBeforeASiblingLiesUnderItAndIsFittedToEndBeforeIt) {
    ui::QtFormWindow* window = open(probeDesign(Border::FixedTool, false));
    auto* title = at<QLabel>(window, Probe::lblTitle);
    auto* panel = at<QWidget>(window, Probe::fraPanel);
    EXPECT_EQ(fakes::inFront({title, panel}), panel);

    // The right edge the fitted label must stay left of: the panel's x less the fitting gap.
    const int end = panel->x() - forms::FittedGapPixels;
    // A text `times` as wide as the room before the panel at the designed size, whatever face
    // stands in for it.
    const auto wider = [&](double times) {
        // The initializer list is built before any setTitle, so these metrics use the designed
        // 18-point font.
        const QFontMetrics designed(title->font());
        QString text;
        // Adds W until the text is at least times the room; at 1.3 it must shrink to fit, at 3 it
        // overflows even at the smallest size.
        while (designed.horizontalAdvance(text) < (end - title->x()) * times) {
            text += u'W';
        }
        return text;
    };
    struct Case {
        QString text;
        bool fitted;   // made smaller than designed
        bool smallest; // at the smallest size, too long all the same
    };
    for (const auto& [text, fitted, smallest] : {
             Case{"ABC", false, false},
             Case{wider(1.3), true, false},
             Case{wider(3), true, true},
             // Fitted afresh for each text, from the designed size.
             Case{"ABC", false, false},
         }) {
        SCOPED_TRACE(text.toStdString());
        window->form<Probe>().setTitle(text);
        EXPECT_EQ(title->text(), text);
        // The label is never narrower than its text needs, so fitting changes the font, not a
        // clipped width.
        EXPECT_GE(title->width(), title->sizeHint().width());
        if (!fitted) {
            EXPECT_EQ(title->font().pointSizeF(), 18);
        } else if (smallest) {
            EXPECT_EQ(title->font().pointSizeF(), forms::SmallestFittedPoints);
        } else {
            EXPECT_LT(title->font().pointSizeF(), 18);
            EXPECT_GT(title->font().pointSizeF(), forms::SmallestFittedPoints);
        }
        // At the smallest size the text may still overflow, so the edge is checked only for
        // fitting sizes.
        if (!smallest) {
            EXPECT_LT(title->geometry().right(), end);
        }
    }
}

// Drives every routed event of a probe window as a user does, shown with the focus on cmdGo, then
// closes it; returns whether the window was destroyed.
bool driveEveryEvent(ui::QtFormWindow* window) {
    // Turns null once the window object is destroyed, which is how the return value is found.
    QPointer<ui::QtFormWindow> alive(window);
    QWidget* widget = &window->widget();
    widget->show();
    // An active window gives real focus changes, which the GotFocus and LostFocus routes need.
    QApplication::setActiveWindow(widget);
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget));

    QTest::mouseClick(fakes::at<QPushButton>(window, Probe::cmdGo), Qt::LeftButton);
    // A push toggle answers being pressed and being released.
    QTest::mouseClick(fakes::at<QPushButton>(window, Probe::chkPress), Qt::LeftButton);
    // The second click releases the toggle and logs chkPress Click again.
    QTest::mouseClick(fakes::at<QPushButton>(window, Probe::chkPress), Qt::LeftButton);
    QTest::mouseClick(fakes::at<ui::ClickableLabel>(window, Probe::lblLink), Qt::LeftButton);
    fakes::at<QAction>(window, Probe::mnuOpen)->trigger();

    auto* typed = fakes::at<QLineEdit>(window, Probe::txtTyped);
    auto* plain = fakes::at<QLineEdit>(window, Probe::txtPlain);
    // Starting from cmdGo makes the move to txtTyped a focus change, giving exactly one GotFocus.
    fakes::at<QWidget>(window, Probe::cmdGo)->setFocus(Qt::TabFocusReason);
    typed->setFocus(Qt::TabFocusReason);
    // "a" is accepted and "x" refused by the handler; both are logged as key presses.
    QTest::keyClicks(typed, "ax");
    // Switching to another window and back is no focus change inside the window.
    {
        // The other window lives only in this block and is destroyed once the focus has come back.
        QWidget other;
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        widget->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
    }
    // The log gains no LostFocus or GotFocus here: EveryEvent lists each only once.
    EXPECT_EQ(QApplication::focusWidget(), typed);
    // Leaving txtTyped gives its LostFocus; txtPlain has no routes, so its typing passes through
    // untouched.
    plain->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(plain, "b");
    EXPECT_EQ(plain->text(), "b");

    // Closing gives Unload; the window counts as destroyed only if it is gone after
    // destroyClosedWindows.
    widget->close();
    fakes::destroyClosedWindows();
    return alive.isNull();
}

// The exact order driveEveryEvent produces, with chkPress twice for press and release.
const std::vector<std::string> EveryEvent{
    "Load",
    "cmdGo Click",
    "chkPress Click",
    "chkPress Click",
    "lblLink Click",
    "mnuOpen Click",
    "txtTyped GotFocus",
    "txtTyped KeyPress a",
    "txtTyped KeyPress x",
    "txtTyped LostFocus",
    "Unload",
};

TEST_F(FormWindowTest, EveryRoutedEventReachesItsHandler) {
    ui::QtFormWindow* window = open(probeDesign(Border::FixedSingle, true, Probe::cmdGo));
    QLineEdit* typed = at<QLineEdit>(window, Probe::txtTyped);
    QString typedText;
    QObject::connect(typed, &QLineEdit::textChanged,
                     [&](const QString& text) { typedText = text; });
    // Captures standard error so a run without failures is shown to report nothing.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(driveEveryEvent(window));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log, EveryEvent);
    // The "x" the handler refused was not typed.
    EXPECT_EQ(typedText, "a");
}

// Whichever handler fails, the failure is reported on standard error, that event's handling ends
// there, and every later event is handled as usual: a character whose handling failed is not
// typed, and a window whose unloading failed closes all the same.
TEST_F(FormWindowTest, AFailingHandlerIsReportedAndTheWindowGoesOn) {
    // Makes each event fail in turn, from a fresh window and an empty log.
    for (const std::string& event : EveryEvent) {
        SCOPED_TRACE(event);
        failing = event;
        log.clear();
        testing::internal::CaptureStderr();
        ui::QtFormWindow* window = open(probeDesign(Border::FixedSingle, true, Probe::cmdGo));
        QString typedText;
        QObject::connect(at<QLineEdit>(window, Probe::txtTyped), &QLineEdit::textChanged,
                         [&](const QString& text) { typedText = text; });
        EXPECT_TRUE(driveEveryEvent(window));
        // Once for each time the event comes.
        std::string reports;
        // One report line for each occurrence, so a failing "chkPress Click" yields two lines.
        for (const std::string& each : EveryEvent) {
            if (each == event) {
                reports += std::string(platform::ExecutableName) +
                           ": an event's handling failed: " + event + " failed\n";
            }
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), reports);
        EXPECT_EQ(log, EveryEvent);
        // If handling "a" fails, "a" is not typed and "x" is refused, leaving nothing; any other
        // failure leaves "a".
        EXPECT_EQ(typedText, event == "txtTyped KeyPress a" ? "" : "a");
    }
}

} // namespace
