// What an assistive tool (a screen reader, voice control) finds in each window: every control
// reachable through the accessibility tree, each with a name, the names that matter read as the
// user sees them, and the names of texts that change at run time following the text.
#include "tests/fakes/QtPrinters.h"
#include "tests/ui/qt/WindowFixture.h"
#include "ui/qt/ClickableLabel.h"
#include "ui/qt/WindowLook.h"

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Qt's own parts of a control, which the control's name covers: the viewport and scroll-bar
// holders of a scroll area and the menu bar's overflow button (all named "qt_..."), and the
// drop-down list of a combo box.
bool isQtPart(const QAccessibleInterface* node) {
    if (const QObject* object = node->object();
        object && object->objectName().startsWith(QLatin1String("qt_"))) {
        return true;
    }
    const QAccessibleInterface* parent = node->parent();
    return parent && parent->role() == QAccessible::ComboBox;
}

bool isQtPart(const QWidget* widget, const QWidget* window) {
    // The overflow button's menu hangs from the menu bar itself.
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
        const auto* overflow = menu->parentWidget()->findChild<const QToolButton*>(
            QStringLiteral("qt_menubar_ext_button"), Qt::FindDirectChildrenOnly);
        if (overflow && overflow->menu() == menu) {
            return true;
        }
    }
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("qt_")) ||
            (w != widget && qobject_cast<const QComboBox*>(w))) {
            return true;
        }
    }
    return false;
}

// Parts that only hold or divide controls and show nothing to read: a plain holder widget inside
// a window, the menu bar, a menu separator and a drawn line. Their contents are still checked.
bool onlyHoldsOrDivides(const QAccessibleInterface* node) {
    switch (node->role()) {
    case QAccessible::Client: {
        // A window made of a plain widget reports this role too, and needs its name.
        const auto* widget = qobject_cast<const QWidget*>(node->object());
        return widget && !widget->isWindow();
    }
    case QAccessible::MenuBar:
    case QAccessible::Separator:
        return true;
    default:
        break;
    }
    const auto* frame = qobject_cast<const QFrame*>(node->object());
    return frame && frame->metaObject() == &QFrame::staticMetaObject &&
           (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

QString controlName(const QObject* object) {
    if (!object) {
        return QStringLiteral("<no object>");
    }
    return object->objectName().isEmpty()
               ? QStringLiteral("<unnamed %1>")
                     .arg(QLatin1String(object->metaObject()->className()))
               : object->objectName();
}

// The window and everything below it in the accessibility tree, Qt's own parts left out. Qt makes
// the interfaces on request: no assistive tool and no accessibility bus need to be running, and
// QAccessible need not be active.
void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& nodes) {
    if (!node || isQtPart(node)) {
        return;
    }
    nodes.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) {
        collect(node->child(i), nodes);
    }
}

std::vector<QAccessibleInterface*> accessibilityTree(QWidget* window) {
    std::vector<QAccessibleInterface*> nodes;
    collect(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

QAccessibleInterface* find(QWidget* window, const QString& control) {
    for (QAccessibleInterface* node : accessibilityTree(window)) {
        if (node->object() && node->object()->objectName() == control) {
            return node;
        }
    }
    return nullptr;
}

QString nameOf(QWidget* window, const QString& control) {
    QAccessibleInterface* node = find(window, control);
    return node ? node->text(QAccessible::Name) : QStringLiteral("<not in the tree>");
}

// The label a tool reads for a control: on Linux a combo box reports its current entry as its
// name and its label through the "labelled by" relation.
QString labelOf(QWidget* control) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
    const auto labels = node->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

struct Fixture : fakes::FakeServices {
    Fixture() { random.values = {0.3f}; }
    modHeartAttack::RiskSession session;
};

struct WindowCase {
    const char* window;
    std::function<QWidget*(Fixture&)> make;
    // Controls whose name is checked by value, with the name.
    std::vector<std::pair<const char*, QString>> names;
};

void PrintTo(const WindowCase& windowCase, std::ostream* out) {
    *out << windowCase.window;
}

const std::vector<WindowCase>& windowCases() {
    static const std::vector<WindowCase> cases{
        {"frmMain",
         [](Fixture& f) { return &f.openMainWindow(f.session)->widget(); },
         {
             {"frmMain", "Ravoz Heart Attack Risk Calculator v1.25"},
             {"txtAge", "Enter Age"},
             {"cmdNext", "Take the Heart Attack Risk Quiz"},
             {"cmdNextQuestion", "Next Question"},
             {"cmdMain", "Main Screen"},
             {"fraStep(0)", "Personal Details"},
             {"fraFullBrand", "Branding offer"},
             {"mnuFile", "File"},
             {"mnuHelp", "Help"},
             {"mnuExit", "Exit"},
             {"mnuUpdate", "Check for Software Update"},
             {"lblLabel(0)", "Enter Age"},
         }},
        {"frmAbout",
         [](Fixture& f) { return &f.openAbout()->widget(); },
         {
             {"frmAbout", "Ravoz Heart Attack Risk Calculator v1.25"},
             {"picIcon", "Program icon"},
             {"cmdOK", "OK"},
             {"lblCoBrand", "Click here for more details."},
         }},
        {"frmNagScreen2",
         [](Fixture& f) { return &f.openExitWindow()->widget(); },
         {
             {"frmNagScreen2", "Ravoz Heart Attack Risk Calculator v1.25"},
             {"txtName", "Your Name"},
             {"txtEmail", "Your Email Address"},
             {"txtFriendName", "Friend's Name"},
             {"txtFriendEmail", "Friend's Email Address"},
             {"txtMessage", "Your Message"},
             {"cmdSubmit", "Refer A Friend Now"},
             {"cmdClose", "Exit"},
             {"Frame2", "Refer A Friend"},
             {"picNagscreen2Icon", "Program icon"},
             // The appeal drawn with 0.3 at load time, not the one the label was made with.
             {"Label2", ui::qs(forms::frmNagScreen2::SupportAppeals()[1])},
         }},
    };
    return cases;
}

class WindowAccessibilityTest : public testing::TestWithParam<WindowCase> {
protected:
    WindowAccessibilityTest() {
        window = GetParam().make(f);
        window->show();
    }

    Fixture f;
    QWidget* window = nullptr;
};

TEST_P(WindowAccessibilityTest, EveryControlIsInTheTreeWithAName) {
    QStringList unnamed;
    QSet<const QObject*> reached;
    for (QAccessibleInterface* node : accessibilityTree(window)) {
        reached.insert(node->object());
        if (!onlyHoldsOrDivides(node) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << controlName(node->object());
        }
    }
    EXPECT_TRUE(unnamed.isEmpty())
        << "without an accessible name: " << unnamed.join(QStringLiteral(", ")).toStdString();

    QStringList unreached;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!reached.contains(widget) && !isQtPart(widget, window)) {
            unreached << controlName(widget);
        }
    }
    EXPECT_TRUE(unreached.isEmpty())
        << "out of the accessibility tree: " << unreached.join(QStringLiteral(", ")).toStdString();
}

TEST_P(WindowAccessibilityTest, ControlsAreNamedAsTheUserSeesThem) {
    for (const auto& [control, name] : GetParam().names) {
        EXPECT_EQ(nameOf(window, QString::fromLatin1(control)), name) << control;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowAccessibilityTest, testing::ValuesIn(windowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.window);
                         });

class MainWindowAccessibilityTest : public testing::Test {
protected:
    MainWindowAccessibilityTest() : window(f.openMainWindow(f.session)) { window->widget().show(); }

    QString name(QWidget* control) const {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    }

    Fixture f;
    ui::QtFormWindow* window;
};

TEST_F(MainWindowAccessibilityTest, QuestionAndResultAreReadAsTheyChange) {
    EXPECT_EQ(labelOf(fakes::at<QWidget>(window, forms::frmMain::cboSex)),
              QStringLiteral("Select Sex"));

    fakes::at<QLineEdit>(window, forms::frmMain::txtAge)->setText(QStringLiteral("50"));
    fakes::at<QPushButton>(window, forms::frmMain::cmdNext)->click();
    for (const auto& question : modHeartAttack::RiskTables::Questions) {
        const QString text = ui::qs(question.Text);
        ASSERT_EQ(fakes::at<QLabel>(window, forms::frmMain::lblQuestion)->text(), text);
        EXPECT_EQ(name(fakes::at<QLabel>(window, forms::frmMain::lblQuestion)), text);
        EXPECT_EQ(labelOf(fakes::at<QWidget>(window, forms::frmMain::cboAnswer_Option)), text);
        EXPECT_EQ(name(fakes::at<QLabel>(window, forms::frmMain::lblQuestionNo)),
                  fakes::at<QLabel>(window, forms::frmMain::lblQuestionNo)->text());
        fakes::at<QPushButton>(window, forms::frmMain::cmdNextQuestion)->click();
    }

    ASSERT_EQ(window->form<forms::frmMain>().stepInFront(), forms::frmMain::Result);
    const QString sentence = fakes::at<QLabel>(window, forms::frmMain::lblResult)->text();
    EXPECT_TRUE(sentence.startsWith(QStringLiteral("Your Risk of Suffering")))
        << sentence.toStdString();
    QAccessibleInterface* result =
        QAccessible::queryAccessibleInterface(fakes::at<QLabel>(window, forms::frmMain::lblResult));
    EXPECT_EQ(result->text(QAccessible::Name), sentence);
    EXPECT_FALSE(result->text(QAccessible::Description).isEmpty());
}

TEST_F(MainWindowAccessibilityTest, ALabelReadsTheAmpersandItShows) {
    EXPECT_TRUE(name(fakes::at<QWidget>(window, forms::frmMain::lblCobrand))
                    .contains(QStringLiteral("site's name &  link here")))
        << name(fakes::at<QWidget>(window, forms::frmMain::lblCobrand)).toStdString();
}

TEST(ExitWindowAccessibility, BoxesKeepTheirNamesWhileTheUserTypes) {
    Fixture f;
    ui::QtFormWindow* window = f.openExitWindow();
    auto* txtEmail = fakes::at<QLineEdit>(window, forms::frmNagScreen2::txtEmail);
    auto* txtFriendName = fakes::at<QLineEdit>(window, forms::frmNagScreen2::txtFriendName);
    txtEmail->setText(QStringLiteral("me@example.org"));
    txtFriendName->clear();

    QAccessibleInterface* email = QAccessible::queryAccessibleInterface(txtEmail);
    EXPECT_EQ(email->text(QAccessible::Name), QStringLiteral("Your Email Address"));
    EXPECT_EQ(email->text(QAccessible::Value), QStringLiteral("me@example.org"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(txtFriendName)->text(QAccessible::Name),
              QStringLiteral("Friend's Name"));
}

} // namespace
