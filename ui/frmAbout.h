// The About box: what the program is, with links to the vendor's forum and branding offer.
#pragma once

#include "platform/Browser.h"
#include "ui/Services.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace ui {

class ClickableLabel;

// Made afresh for every showing and deleted when it closes; shown with exec(), it keeps every
// other window from taking input while it is open.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(platform::Browser& browser, OpenWindows& windows);

    // Handlers, one for each control event. None lets an error out.
    void cmdOK_Click();
    void lblHomePage_Click();
    void lblCoBrand_Click();

    // Controls, named as the window's definition names them.
    QLabel* picIcon;
    QPushButton* cmdOK;
    QFrame* Line2;
    ClickableLabel* lblHomePage;
    QLabel* Label3;
    ClickableLabel* lblCoBrand;
    QLabel* Label2;
    QLabel* Label1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void placeControls();

    platform::Browser& browser_;
};

} // namespace ui
