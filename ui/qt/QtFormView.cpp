/*
 * Builds a Qt window from a form design and serves it by control id. The constructor creates one
 * Qt object per designed control, in design order, so a control's id is its index in objects_.
 * Stacking, fitting, tab order and the first focus are then applied. The nested Keys filter runs
 * Tab, Shift+Tab, Enter, Escape and Alt access keys through the forms keyboard model, and hands
 * typed characters to handlers registered through watchKeys. The text, list, toggle and enable
 * accessors look up the object by id and branch on its Qt class.
 */
#include "ui/qt/QtFormView.h"

#include "forms/Keyboard.h"
#include "ui/qt/ClickableLabel.h"
#include "ui/qt/WindowLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ui {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using forms::pixels;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// CustomizeWindowHint lets only the listed hints show, so no border gets a maximise button.
// FixedSingle adds a minimise button, FixedDialog becomes a dialog without one, and FixedTool or
// any other value gets a plain window with title, system menu and close button.
Qt::WindowFlags windowFlags(forms::Border border) {
    const Qt::WindowFlags frame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (border) {
    case forms::Border::FixedSingle:
        return Qt::Window | frame | Qt::WindowMinimizeButtonHint;
    case forms::Border::FixedDialog:
        return Qt::Dialog | frame;
    case forms::Border::FixedTool:
        break;
    }
    return Qt::Window | frame;
}

QColor colour(const forms::Colour& colour, const QWidget& widget) {
    // ButtonFace follows the widget's current palette, so it tracks the platform style; every
    // other kind uses the stored RGB.
    if (colour.kind == forms::Colour::Kind::ButtonFace) {
        return widget.palette().color(QPalette::Button);
    }
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

// The window's own font for a control that names none, pinned so that a control inside a frame
// does not take the frame's caption font.
QFont systemFont() {
    QFont font = QApplication::font();
    // Marking every property as resolved makes the font count as explicitly set, so Qt does not
    // merge in a parent's font such as a group box's title font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QFont font(const forms::Font& design) {
    // An empty face means the design names no font; its points, bold and underline are then
    // ignored.
    if (design.face.empty()) {
        return systemFont();
    }
    QFont font(qs(design.face));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setUnderline(design.underline);
    return font;
}

// A frame paints its own background and caption only: the boxes inside keep their colours.
void colourFrame(QWidget* frame, const ControlDesign& design) {
    QPalette palette = frame->palette();
    if (!design.back.isDefault()) {
        palette.setColor(QPalette::Window, colour(design.back, *frame));
        // Without auto-fill the group box would not paint the Window colour set in its palette.
        frame->setAutoFillBackground(true);
    }
    if (!design.text.isDefault()) {
        palette.setColor(QPalette::WindowText, colour(design.text, *frame));
    }
    frame->setPalette(palette);
}

void colourButton(QWidget* button, const ControlDesign& design) {
    // Buttons take only a text colour: create skips colourControl for them, so a designed back
    // colour is never applied to a button.
    if (!design.text.isDefault()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, colour(design.text, *button));
        button->setPalette(palette);
    }
}

void colourControl(QWidget* widget, const forms::Colour& text, const forms::Colour& back) {
    // A default colour leaves the widget's own palette untouched.
    if (!text.isDefault()) {
        setTextColour(widget, colour(text, *widget));
    }
    if (!back.isDefault()) {
        setBackground(widget, colour(back, *widget));
    }
}

QLabel* makeLabel(QLabel* label, const ControlDesign& design) {
    // Plain text keeps captions from being read as rich text markup. Align::Left keeps Qt's
    // default alignment.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(design.wordWrap);
    switch (design.align) {
    case forms::Align::Left:
        break;
    case forms::Align::TopLeft:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    case forms::Align::Centre:
        label->setAlignment(Qt::AlignCenter);
        break;
    }
    label->setText(qs(forms::plainCaption(design.caption)));
    return label;
}

// A memo box that, given a maximum length, takes no more than that, as a text box with one does:
// a key that would type beyond it is refused, and a paste or a drop is cut to what fits.
// Lengths are in UTF-16 units, a line break counting one.
class MemoBox final : public QPlainTextEdit {
public:
    MemoBox(QWidget* parent, int maxLength) : QPlainTextEdit(parent), maxLength_(maxLength) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter count as one "\n", the single unit a line break counts for. Only
        // printable text without Ctrl is checked, so backspace, arrows and Ctrl shortcuts always
        // pass. A key whose text would not fit whole is swallowed.
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = lineBreak ? QStringLiteral("\n") : event->text();
        const bool types = lineBreak || (!typed.isEmpty() && typed.front().isPrint() &&
                                         !(event->modifiers() & Qt::ControlModifier));
        // Example: maxLength 10 with 10 characters and no selection leaves room 0, so fitting
        // returns "" and the key is dropped. With 2 of those characters selected, room is 2 and
        // the key types over them.
        if (types && fitting(typed).size() < typed.size()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString committed = event->commitString();
        // Unlike a key press, an input-method commit is trimmed to what fits rather than refused,
        // keeping its replacement range.
        if (!committed.isEmpty() && fitting(committed).size() < committed.size()) {
            event->setCommitString(fitting(committed), event->replacementStart(),
                                   event->replacementLength());
        }
        QPlainTextEdit::inputMethodEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        // With no limit, or data without text, the default paste and drop handling applies.
        if (maxLength_ <= 0 || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        textCursor().insertText(fitting(source->text()));
        ensureCursorVisible();
    }

private:
    // The start of `text` that fits in place of the selection.
    QString fitting(const QString& text) const {
        if (maxLength_ <= 0) {
            return text;
        }
        const QTextCursor cursor = textCursor();
        // characterCount includes the document's final paragraph separator, hence the -1, and the
        // selection is subtracted because the insert replaces it. Example: "abc" with "b" selected
        // and maxLength 3 gives kept = 4-1-1 = 2, so one character of the text fits.
        const int kept =
            document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
        return text.left(std::max(0, maxLength_ - kept));
    }

    int maxLength_;
};

QPushButton* makeButton(QWidget* parent, const ControlDesign& design) {
    auto* button = new QPushButton(parent);
    button->setText(qs(design.caption));
    // A toggle is checkable and never auto-default, so Enter on it does not count as a
    // default-button press.
    if (design.kind == ControlKind::PushToggle) {
        button->setCheckable(true);
        button->setAutoDefault(false);
    } else {
        // Enter presses the button that has the focus, as the space bar does.
        button->setAutoDefault(true);
        button->setDefault(design.defaultButton);
    }
    return button;
}

} // namespace

// The window's keyboard: Tab, Shift+Tab, Enter and Escape as the window's keyboard model decides
// them, then the characters typed into the boxes whose keys are watched.
class QtFormView::Keys final : public QObject {
public:
    // handlers_ holds one slot per control, indexed by id and empty until watch fills it. The
    // filter goes on each control of the model's tab chain, so the window keys are seen wherever
    // focus can rest.
    explicit Keys(QtFormView& view)
        : view_(view), keyboard_(view.design_), handlers_(view.design_.controls.size()) {
        for (const forms::ControlId control : keyboard_.tabChain()) {
            view_.widget(control)->installEventFilter(this);
        }
    }

    const std::vector<forms::ControlId>& tabChain() const { return keyboard_.tabChain(); }

    void watch(forms::ControlId box, std::function<void(std::int16_t&)> handler) {
        // at() throws for an id outside the design.
        handlers_.at(static_cast<std::size_t>(box)) = std::move(handler);
        view_.widget(box)->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        // ShortcutOverride is examined because Qt sends it before matching shortcuts; accepting it
        // turns the key into a KeyPress sent here.
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
            return false;
        }
        const auto& key = *static_cast<QKeyEvent*>(event);
        const forms::ControlId control = view_.controlOf(watched);
        if (control == forms::NoControl) {
            return false;
        }
        if (const char letter = accessKeyLetterOf(key)) {
            // The window's access keys come before Qt's own shortcuts: the override is taken so
            // that the key arrives here as a key press. A letter no button marks goes on to the
            // shortcuts (the menu bar).
            const forms::KeyEffect effect = keyboard_.decideAccessKey(letter, reachable());
            // No control takes the letter. On ShortcutOverride, false lets the shortcuts (the menu
            // bar) try it; on the later KeyPress, true drops it so Alt+letter inserts nothing.
            if (effect.kind == forms::KeyEffect::Kind::Typed) {
                // Past the shortcuts, it types nothing either.
                return type == QEvent::KeyPress;
            }
            if (type == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            return carryOut(effect, Qt::ShortcutFocusReason);
        }
        // Any other ShortcutOverride goes on unchanged.
        if (type != QEvent::KeyPress) {
            return false;
        }
        if (const auto windowKey = windowKeyOf(key)) {
            const forms::KeyEffect effect = keyboard_.decide(*windowKey, control, reachable());
            // A window key that the model says just types falls through to the box's handler and
            // then to the control itself.
            if (effect.kind != forms::KeyEffect::Kind::Typed) {
                return carryOut(effect, *windowKey == forms::Key::ShiftTab ? Qt::BacktabFocusReason
                                                                           : Qt::TabFocusReason);
            }
        }
        return typed(control, key);
    }

private:
    forms::Reachable reachable() const {
        return [this](forms::ControlId id) {
            QWidget* widget = view_.widget(id);
            // isVisibleTo judges visibility relative to the window, so the answer holds even
            // before the window itself is shown.
            return widget->isEnabled() && widget->isVisibleTo(&view_.window_);
        };
    }

    // Carries out what the keyboard model decided, other than a typed key. True: the key is
    // used up.
    bool carryOut(const forms::KeyEffect& effect, Qt::FocusReason reason) {
        switch (effect.kind) {
        case forms::KeyEffect::Kind::MoveFocus: {
            QWidget* next = view_.widget(effect.control);
            next->setFocus(reason);
            // Tab selects the whole text of the box it comes to, so that typing replaces it; a
            // one-line box does that itself.
            if (auto* memo = qobject_cast<QPlainTextEdit*>(next)) {
                memo->selectAll();
            }
            return true;
        }
        case forms::KeyEffect::Kind::FocusAndPress:
            // Focus moves first, so the button has the focus when its click handler runs.
            view_.widget(effect.control)->setFocus(reason);
            [[fallthrough]];
        case forms::KeyEffect::Kind::Press:
            static_cast<QAbstractButton*>(view_.widget(effect.control))->click();
            return true;
        // Both kinds use up the key. Typed does not arrive here from eventFilter, whose callers
        // check for it first.
        case forms::KeyEffect::Kind::Nothing:
        case forms::KeyEffect::Kind::Typed:
            return true;
        }
        return true;
    }

    // The letter or digit of Alt with that key alone; 0 for any other key.
    static char accessKeyLetterOf(const QKeyEvent& key) {
        // Keypad flag removed so a keypad digit counts as its plain digit. Only Alt alone
        // qualifies: Alt+Shift+C gives 0, Alt+C gives 'c'.
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::AltModifier) {
            return 0;
        }
        const int code = key.key();
        if (code >= Qt::Key_A && code <= Qt::Key_Z) {
            return static_cast<char>('a' + (code - Qt::Key_A));
        }
        if (code >= Qt::Key_0 && code <= Qt::Key_9) {
            return static_cast<char>('0' + (code - Qt::Key_0));
        }
        return 0;
    }

    static std::optional<forms::Key> windowKeyOf(const QKeyEvent& key) {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        switch (key.key()) {
        // Shift+Tab arrives either as Tab with Shift or as Backtab depending on the platform; the
        // fallthrough maps both. Tab with any other modifier gives nothing.
        case Qt::Key_Tab:
            if (modifiers == Qt::NoModifier) {
                return forms::Key::Tab;
            }
            [[fallthrough]];
        case Qt::Key_Backtab:
            if (modifiers == Qt::ShiftModifier) {
                return forms::Key::ShiftTab;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers == Qt::NoModifier) {
                return forms::Key::Enter;
            }
            break;
        case Qt::Key_Escape:
            if (modifiers == Qt::NoModifier) {
                return forms::Key::Escape;
            }
            break;
        default:
            break;
        }
        return std::nullopt;
    }

    // Only typed characters reach a box's handler: focus keys and editing keys that insert
    // nothing (arrows, Home, Delete) work as usual. True when the handler dropped the key.
    bool typed(forms::ControlId box, const QKeyEvent& key) {
        const auto& handler = handlers_[static_cast<std::size_t>(box)];
        // Delete is excluded by key, since it can carry text of its own while inserting nothing.
        if (!handler || key.text().isEmpty() || key.key() == Qt::Key_Tab ||
            key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Delete) {
            return false;
        }
        for (const QChar c : key.text()) {
            // Each UTF-16 unit is passed on its own as a signed 16-bit code, so units from U+8000
            // up arrive negative. Only a zero result is acted on: it drops the rest of the key.
            auto code = static_cast<std::int16_t>(c.unicode());
            handler(code);
            if (code == 0) {
                return true;
            }
        }
        return false;
    }

    QtFormView& view_;
    forms::Keyboard keyboard_;
    std::vector<std::function<void(std::int16_t&)>> handlers_;
};

QtFormView::QtFormView(QWidget& window, QWidget& client, const forms::FormDesign& design,
                       QMenuBar* menuBar)
    : window_(window), design_(design) {
    window.setObjectName(qs(design.name));
    // The window's flags are set before it is shown, since changing them on a visible window hides
    // it.
    window.setWindowFlags(windowFlags(design.border));
    window.setWindowTitle(qs(design.caption));
    window.setWindowIcon(applicationIcon());
    if (!design.font.face.empty()) {
        client.setFont(font(design.font));
    }
    colourControl(&client, design.text, design.back);
    // The client area takes the design's size and keeps it.
    client.setFixedSize(pixels(design.width), pixels(design.height));

    objects_.reserve(design.controls.size());
    // The push order makes each id equal its index. create looks up a child's parent by id, and
    // objects_.at throws if the parent comes later in the design.
    for (const ControlDesign& control : design.controls) {
        objects_.push_back(create(control, client, menuBar));
    }
    // Done after all controls exist, since stacksUnder and endsBefore may name a control designed
    // later.
    for (forms::ControlId control = 0; control < controlCount(); ++control) {
        const ControlDesign& controlDesign = designOf(control);
        if (controlDesign.stacksUnder != forms::NoControl) {
            widget(control)->stackUnder(widget(controlDesign.stacksUnder));
        }
        if (controlDesign.endsBefore != forms::NoControl) {
            fitBefore(control);
        }
    }
    // Chained pairwise: tabOrder {a, b, c} links a to b, then b to c. Fewer than two entries leave
    // Qt's default order.
    for (std::size_t i = 1; i < design.tabOrder.size(); ++i) {
        QWidget::setTabOrder(widget(design.tabOrder[i - 1]), widget(design.tabOrder[i]));
    }
    // Built only after every control exists, because Keys installs its filter on widgets looked up
    // by id.
    keys_ = std::make_unique<Keys>(*this);
    // The control that has the focus once the window shows: the design's, or the first of the
    // tab chain.
    forms::ControlId first = design.firstFocus;
    if (first == forms::NoControl && !keys_->tabChain().empty()) {
        first = keys_->tabChain().front();
    }
    if (first != forms::NoControl) {
        setFocus(first);
    }
}

QtFormView::~QtFormView() = default;

void QtFormView::watchKeys(forms::ControlId box, std::function<void(std::int16_t&)> handler) {
    keys_->watch(box, std::move(handler));
}

QObject* QtFormView::create(const ControlDesign& design, QWidget& client, QMenuBar* menuBar) {
    // The design's name bytes are read as Latin-1.
    const QString name =
        QString::fromLatin1(design.name.data(), static_cast<qsizetype>(design.name.size()));
    if (design.kind == ControlKind::Menu) {
        QMenu* menu = menuBar->addMenu(qs(design.caption));
        menu->setObjectName(name);
        menu->setAccessibleName(qs(forms::plainCaption(design.caption)));
        return menu;
    }
    if (design.kind == ControlKind::MenuEntry || design.kind == ControlKind::MenuSeparator) {
        // An entry whose parent is the window goes straight onto the menu bar. A separator is
        // always added to its parent menu.
        auto* menu = design.parent == forms::TheWindow ? nullptr : control<QMenu>(design.parent);
        QAction* action = nullptr;
        if (design.kind == ControlKind::MenuSeparator) {
            action = menu->addSeparator();
        } else {
            action =
                menu ? menu->addAction(qs(design.caption)) : menuBar->addAction(qs(design.caption));
        }
        action->setObjectName(name);
        action->setVisible(design.visible);
        return action;
    }

    // Parent resolution needs the parent already created; see the constructor's order.
    QWidget* parent = design.parent == forms::TheWindow ? &client : widget(design.parent);
    QWidget* widget = nullptr;
    switch (design.kind) {
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(parent);
        frame->setTitle(qs(design.caption));
        colourFrame(frame, design);
        widget = frame;
        break;
    }
    case ControlKind::Label:
        widget = makeLabel(new QLabel(parent), design);
        break;
    case ControlKind::LinkLabel:
        widget = makeLabel(new ClickableLabel(parent), design);
        break;
    case ControlKind::Button:
    case ControlKind::PushToggle:
        widget = makeButton(parent, design);
        colourButton(widget, design);
        break;
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(parent);
        // With no designed maximum, 32767 is used, the same as QLineEdit's own default.
        box->setMaxLength(design.maxLength > 0 ? design.maxLength : 32767);
        box->setText(qs(design.caption));
        widget = box;
        break;
    }
    case ControlKind::MemoBox: {
        auto* box = new MemoBox(parent, design.maxLength);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves focus instead of inserting a tab character, matching the Keys tab chain.
        box->setTabChangesFocus(true);
        box->setPlainText(qs(design.caption));
        widget = box;
        break;
    }
    case ControlKind::DropDown:
        widget = new QComboBox(parent);
        break;
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignCenter);
        // The icon is sized to fit the smaller side of the designed place.
        const int side =
            forms::iconSizeWithin(pixels(std::min(design.place.width, design.place.height)));
        picture->setPixmap(applicationIcon().pixmap(side, side));
        widget = picture;
        break;
    }
    case ControlKind::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        widget = line;
        break;
    }
    case ControlKind::Menu:
    case ControlKind::MenuEntry:
    case ControlKind::MenuSeparator:
        break;
    }

    widget->setObjectName(name);
    // A zero width or height keeps Qt's default geometry.
    if (design.place.width > 0 && design.place.height > 0) {
        widget->setGeometry(pixels(design.place.left), pixels(design.place.top),
                            pixels(design.place.width), pixels(design.place.height));
    }
    // Picture and line controls keep their default font unless the design names a face. Every
    // other control gets either the named font or the pinned system font.
    if (!design.font.face.empty() ||
        (design.kind != ControlKind::Picture && design.kind != ControlKind::Line)) {
        widget->setFont(font(design.font));
    }
    // Frames and buttons were coloured above by their own functions.
    if (design.kind != ControlKind::Frame && design.kind != ControlKind::Button &&
        design.kind != ControlKind::PushToggle) {
        colourControl(widget, design.text, design.back);
    }
    // Sizing comes after text and font are set, and replaces the designed size with one that fits
    // them.
    if (design.autoSize) {
        widget->adjustSize();
    }
    if (design.pointingHand) {
        widget->setCursor(Qt::PointingHandCursor);
    }
    if (design.takesFocus) {
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    if (!design.visible) {
        widget->hide();
    }
    if (!design.accessibleName.empty()) {
        widget->setAccessibleName(qs(design.accessibleName));
    }
    if (!design.accessibleDescription.empty()) {
        widget->setAccessibleDescription(qs(design.accessibleDescription));
    }
    if (design.labelFor != forms::NoControl) {
        // The buddy lets the label's access key send focus to the named control.
        static_cast<QLabel*>(widget)->setBuddy(this->widget(design.labelFor));
    }
    return widget;
}

QObject* QtFormView::object(forms::ControlId control) const {
    // at() throws out_of_range for an id outside the design.
    return objects_.at(static_cast<std::size_t>(control));
}

forms::ControlId QtFormView::controlOf(const QObject* object) const {
    // A linear search over every control. Any object not created here, a child widget inside a
    // control included, gives NoControl.
    const auto found = std::find(objects_.begin(), objects_.end(), object);
    return found == objects_.end() ? forms::NoControl
                                   : static_cast<forms::ControlId>(found - objects_.begin());
}

QWidget* QtFormView::widget(forms::ControlId control) const {
    // Menus' entries and separators are actions, not widgets, and throw here.
    auto* widget = qobject_cast<QWidget*>(object(control));
    if (!widget) {
        throw std::logic_error("not a control on the window");
    }
    return widget;
}

void QtFormView::setCaption(std::string_view text) {
    window_.setWindowTitle(qs(text));
}

void QtFormView::close() {
    window_.close();
}

bool QtFormView::isShowing() const {
    return window_.isVisible();
}

bool QtFormView::isActive() const {
    return window_.isActiveWindow();
}

void QtFormView::makeTopmost() {
    const bool showing = window_.isVisible();
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A window shown again after the flag change does not take the focus from the active one.
    window_.setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Changing a window's flags hides it.
    if (showing) {
        window_.show();
    }
}

void QtFormView::showApplicationIcon(forms::ControlId picture) {
    const QIcon icon = applicationIcon();
    window_.setWindowIcon(icon);
    auto* label = control<QLabel>(picture);
    // Sized from the label's current size, not from the design.
    const int side = forms::iconSizeWithin(std::min(label->width(), label->height()));
    label->setPixmap(icon.pixmap(side, side));
}

platform::MessageOwner QtFormView::messageOwner() const {
    return ui::messageOwner(&window_);
}

std::string QtFormView::text(forms::ControlId control) const {
    QObject* object = this->object(control);
    if (auto* box = qobject_cast<QLineEdit*>(object)) {
        return utf8(box->text());
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
        // The document keeps each line break as a separator character; the raw text keeps every
        // other character as typed.
        QString text = memo->document()->toRawText();
        // Both separator kinds become CRLF. Example: "a", break, "b" comes out as "a\r\nb".
        text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        return utf8(text);
    }
    if (auto* list = qobject_cast<QComboBox*>(object)) {
        return utf8(list->currentText());
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        return utf8(label->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        return utf8(button->text());
    }
    if (auto* frame = qobject_cast<QGroupBox*>(object)) {
        return utf8(frame->title());
    }
    // Other kinds, such as lines and menus, read as empty.
    return {};
}

void QtFormView::setText(forms::ControlId control, std::string_view text) {
    QObject* object = this->object(control);
    const QString shown = qs(text);
    if (auto* box = qobject_cast<QLineEdit*>(object)) {
        box->setText(shown);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
        memo->setPlainText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(shown);
    } else if (auto* frame = qobject_cast<QGroupBox*>(object)) {
        frame->setTitle(shown);
    }
    // Sizing and fitting run even when the object's class took no text above.
    const ControlDesign& design = designOf(control);
    if (design.autoSize) {
        if (design.endsBefore != forms::NoControl) {
            // Fitted afresh for the new text, from the designed size.
            widget(control)->setFont(font(design.font));
        }
        widget(control)->adjustSize();
    }
    if (design.endsBefore != forms::NoControl) {
        fitBefore(control);
    }
}

// Where the system's stand-in for the label's font runs wider than the designed face, the label
// is set smaller, a point at a time, so that it ends before the sibling.
void QtFormView::fitBefore(forms::ControlId label) {
    QWidget* fitted = widget(label);
    // end is the last x the label may reach, one gap short of the sibling's left edge.
    const int end = widget(designOf(label).endsBefore)->x() - forms::FittedGapPixels;
    QFont smaller = fitted->font();
    // Example: a 10-point label whose right edge reaches end is tried at 9, then 8, and so on. It
    // stops once it fits or the size is no longer above SmallestFittedPoints, so it may still
    // overlap.
    while (fitted->geometry().right() >= end &&
           smaller.pointSizeF() > forms::SmallestFittedPoints) {
        smaller.setPointSizeF(smaller.pointSizeF() - 1);
        fitted->setFont(smaller);
        fitted->adjustSize();
    }
}

const ControlDesign& QtFormView::designOf(forms::ControlId control) const {
    // Unchecked index: the id must come from this design.
    return design_.controls[static_cast<std::size_t>(control)];
}

forms::ControlId QtFormView::controlCount() const {
    return static_cast<forms::ControlId>(design_.controls.size());
}

void QtFormView::clearList(forms::ControlId list) {
    control<QComboBox>(list)->clear();
}

void QtFormView::addListItem(forms::ControlId list, std::string_view text) {
    control<QComboBox>(list)->addItem(qs(text));
}

int QtFormView::listIndex(forms::ControlId list) const {
    // -1 when the list is empty or nothing is chosen.
    return control<QComboBox>(list)->currentIndex();
}

void QtFormView::setListIndex(forms::ControlId list, int index) {
    // An index of -1 leaves nothing chosen.
    control<QComboBox>(list)->setCurrentIndex(index);
}

bool QtFormView::isPressed(forms::ControlId toggle) const {
    return control<QAbstractButton>(toggle)->isChecked();
}

void QtFormView::setPressed(forms::ControlId toggle, bool pressed) {
    control<QAbstractButton>(toggle)->setChecked(pressed);
}

void QtFormView::bringToFront(forms::ControlId control) {
    widget(control)->raise();
}

void QtFormView::setEnabled(forms::ControlId control, bool enabled) {
    // Menu entries are actions and are enabled there; any other control must be a widget, or
    // widget() throws.
    if (auto* action = qobject_cast<QAction*>(object(control))) {
        action->setEnabled(enabled);
    } else {
        widget(control)->setEnabled(enabled);
    }
}

void QtFormView::setFocus(forms::ControlId control) {
    widget(control)->setFocus();
}

} // namespace ui
