#pragma once
// "Fechar período..." of the main window's "&Utilitários" menu: closes the
// entries up to a date, so that they stay as printed, and reopens them.
//
// The window shows how far the books are closed, with the closing's seal;
// below it, the date to close through with what that would close (the last
// date, the number of entries and their totals, shown as the date is
// typed), and the date that stays closed when reopening (none: all
// reopened), with the reason the record keeps. Both ask for a login
// password, in the window's own box, which is emptied after every attempt.
// Enter presses the button of the group the focus is in; Esc closes the
// window. While active it keeps the main window disabled.
//
// Made once and shown again; the program proposes a date to it after a
// book of a period was printed (ProposeClosingDate).

#include "platform/forms/form.h"

#include <QDate>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class TBitBtn;
class TMaskEdit;
class TMSOfficeCaption;
class TTitlePanel;

class TFFechaPeriodo final : public TForm {
    Q_OBJECT

public:
    TFFechaPeriodo();

    TTitlePanel* Panel1;  // "Fechar período"
    QLabel* Label1;       // "Período fechado até :"
    QLabel* Label2;       // the closing date in force, or that none is
    QGroupBox* GroupBox1; // "Fechar"
    QLabel* Label3;       // "&Fechar até :"
    TMaskEdit* MaskEdit1; // the date to close through
    QLabel* Label4;       // what that closes, or why it cannot
    TBitBtn* BitBtn1;     // "Fechar &período"
    QGroupBox* GroupBox2; // "Reabrir"
    QLabel* Label5;       // "Fica fechado &até :"
    TMaskEdit* MaskEdit2; // the date that stays closed
    QLabel* Label6;       // "&Motivo :"
    QLineEdit* Edit2;     // the reason of the reopening
    TBitBtn* BitBtn2;     // "&Reabrir"
    QLabel* Label7;       // "&Senha :"
    QLineEdit* Edit1;     // a login password
    TBitBtn* BitBtn3;     // "Cance&la"
    TMSOfficeCaption* MSOfficeCaption1;

    // Puts `date` in the date to close through, as the offer after a printed
    // book does.
    void ProposeClosingDate(const QDate& date);

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& action) override;

private:
    // Handlers: connected in the constructor, called only by the window's own
    // controls.
    void MaskEdit1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    void buildCloseGroup();
    void buildReopenGroup();
    // The closing date in force and its seal, shown in Label2.
    void showClosedThrough();
    // Enter presses the button of the group that holds the focus.
    void followFocus(QWidget* focus);
    // The date a box holds; none, after a message box and with the focus in
    // the box, when it is not a date.
    std::optional<QDate> typedDate(TMaskEdit* box);
    // The password typed; none, after a message box, when it is empty.
    std::optional<QString> typedPassword(const QString& typed);
};

extern TFFechaPeriodo* FFechaPeriodo;
