// A window's controls on Qt, built from the window's table of controls, and the view that its
// behaviour drives them through.
#pragma once

#include "forms/FormView.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;
class QWidget;

namespace ui {

class QtFormView final : public forms::FormView {
public:
    // Creates every control of `design` in the order of its definition: a control that lies in
    // no frame goes into `client` (the window itself, or a main window's central widget), a menu
    // into `menuBar`. Sets the window's kind, caption, icon and colours, and the client's size;
    // stacks and fits the controls as designed, and gives the focus to the design's first.
    QtFormView(QWidget& window, QWidget& client, const forms::FormDesign& design,
               QMenuBar* menuBar = nullptr);
    ~QtFormView() override;
    QtFormView(const QtFormView&) = delete;
    QtFormView& operator=(const QtFormView&) = delete;

    // Hands each character typed into `box` to `handler` before the box takes it; a character
    // the handler sets to 0 is dropped. Tab, Enter and Escape are typed characters only where
    // the window's keyboard model leaves them to the box.
    void watchKeys(forms::ControlId box, std::function<void(std::int16_t&)> handler);

    // The widget, menu or action that stands for a control, and the way back (NoControl for an
    // object that stands for none).
    QObject* object(forms::ControlId control) const;
    forms::ControlId controlOf(const QObject* object) const;
    template <typename T> T* control(forms::ControlId id) const {
        return qobject_cast<T*>(object(id));
    }

    void setCaption(std::string_view text) override;
    void close() override;
    bool isShowing() const override;
    bool isActive() const override;
    void makeTopmost() override;
    void showApplicationIcon(forms::ControlId picture) override;
    platform::MessageOwner messageOwner() const override;

    std::string text(forms::ControlId control) const override;
    void setText(forms::ControlId control, std::string_view text) override;
    void clearList(forms::ControlId list) override;
    void addListItem(forms::ControlId list, std::string_view text) override;
    int listIndex(forms::ControlId list) const override;
    void setListIndex(forms::ControlId list, int index) override;
    bool isPressed(forms::ControlId toggle) const override;
    void setPressed(forms::ControlId toggle, bool pressed) override;
    void bringToFront(forms::ControlId control) override;
    void setEnabled(forms::ControlId control, bool enabled) override;
    void setFocus(forms::ControlId control) override;

private:
    class Keys;

    QObject* create(const forms::ControlDesign& design, QWidget& client, QMenuBar* menuBar);
    QWidget* widget(forms::ControlId control) const;
    const forms::ControlDesign& designOf(forms::ControlId control) const;
    forms::ControlId controlCount() const;
    // Makes a label that must end before a sibling smaller until it does.
    void fitBefore(forms::ControlId label);

    QWidget& window_;
    const forms::FormDesign& design_;
    std::vector<QObject*> objects_;
    std::unique_ptr<Keys> keys_;
};

} // namespace ui
