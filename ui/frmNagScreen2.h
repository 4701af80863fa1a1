// The exit window: shown when the main window closes, it promotes the vendor's software, appeals
// for support of the forum, and carries the refer-a-friend form. Closing it ends the program.
#pragma once

#include "links/modTellAFriend.h"
#include "ui/Services.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class ClickableLabel;

class frmNagScreen2 : public QWidget {
    Q_OBJECT
public:
    explicit frmNagScreen2(Services& services, QWidget* parent = nullptr);

    // The four appeals Label2 may show, one picked at random when the window loads.
    static const std::array<QString, 4>& SupportAppeals();

    // Handlers, one for each control event.
    void Form_Load();
    void Form_Unload(std::int16_t& cancel);
    void Check1_Click();
    void lblGoToHome_Click();
    void cmdClose_Click();

    void txtName_GotFocus();
    void txtName_LostFocus();
    void txtEmail_GotFocus();
    void txtEmail_LostFocus();
    void txtFriendName_GotFocus();
    void txtFriendName_LostFocus();
    void txtFriendEmail_GotFocus();
    void txtFriendEmail_LostFocus();
    void txtMessage_GotFocus();
    void txtMessage_LostFocus();
    void txtEmail_KeyPress(std::int16_t& keyAscii);
    void txtFriendEmail_KeyPress(std::int16_t& keyAscii);
    void cmdSubmit_Click();

    // The message box's text with its line breaks as carriage return and line feed.
    QString messageText() const;

    // Controls, named as the window's definition names them.
    QGroupBox* Frame6;
    ClickableLabel* lblGoToHome;
    QLabel* Label3;
    QGroupBox* Frame2;
    QPlainTextEdit* txtMessage;
    QLineEdit* txtFriendName;
    QLineEdit* txtFriendEmail;
    QLineEdit* txtEmail;
    QPushButton* cmdSubmit;
    QLineEdit* txtName;
    QPushButton* cmdClose;
    QPushButton* Check1;
    QLabel* picNagscreen2Icon;
    QLabel* Label2;
    QLabel* lblNagScreen2Caption;

    // What the form handed over on its last press, and the address it built.
    modTellAFriend::Referral referral;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void refuseBlank(std::int16_t& keyAscii, QWidget* box);

    Services& services_;
    bool unloading_ = false;
};

} // namespace ui
