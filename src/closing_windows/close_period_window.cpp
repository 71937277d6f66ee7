/*
 * Closes the books through a typed date, or reopens them back to one, against a login password.
 * Typing a closing date only runs PreviewClosing and shows the result; the two group buttons do
 * the work through ClosePeriod and ReopenPeriod. Both button handlers follow the same path: take
 * the password and empty its box, check what was typed, load the entries, act, then refresh the
 * closing date and the preview. A wrong password and other program exceptions are told in a
 * message box, while EDatabaseError is passed on to the caller.
 */
#include "closing_windows/close_period_window.h"

#include "data/entries_for_routine.h"
#include "data/tabelas.h"
#include "ledger/closed_period.h"
#include "ledger/seal.h"
#include "periods/closing.h"
#include "periods/login_password.h"
#include "platform/errors/errors.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/office_caption.h"
#include "platform/forms/screen.h"
#include "platform/forms/title_panel.h"
#include "platform/forms/window_settings.h"
#include "platform/table/date_text.h"
#include "platform/table/number_text.h"
#include "window_behaviours/captions.h"
#include "window_behaviours/help_key.h"
#include "window_behaviours/main_window_ref.h"
#include "window_behaviours/open_window.h"
#include "window_behaviours/sub_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TFFechaPeriodo* FFechaPeriodo = nullptr;

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");
const QString kInformation = QStringLiteral("Alvorenta - Informação");
const QString kAmount = QStringLiteral("###,###,##0.00");

// A label for `box`, its access key moving the focus there.
QLabel* labelFor(QWidget* parent, const QString& text, int x, int y, int boxX, QWidget* box)
{
    QLabel* label = NewLabel(parent, text, x, y, boxX);
    label->setBuddy(box);
    return label;
}

// What closing through a date would close, as the window shows it.
QString previewText(const ClosingPreview& preview)
{
    // This test comes before the count, so a date already covered is told as such. With the books
    // closed through 31/03, typing 31/03 gets this text and 01/04 goes on to the next test.
    if (preview.closedBefore.isValid() && preview.through <= preview.closedBefore)
        return QStringLiteral("Os livros já estão fechados até %1: digite uma data posterior.")
            .arg(DateToStr(preview.closedBefore));
    if (preview.entries == 0)
        return QStringLiteral("Nenhum lançamento novo a fechar até %1.").arg(DateToStr(preview.through));
    // The five values go in through one arg() call, so a percent sign inside one of them is not
    // taken for a placeholder. The movement is what came in less what went out: 1000 in and 400
    // out give 600.
    return QStringLiteral("%1, o último de %2.\nEntradas %3; saídas %4; movimento %5.")
        .arg(CountText(preview.entries, QStringLiteral("lançamento"), QStringLiteral("lançamentos")),
             DateToStr(preview.lastDate), preview.in.Format(kAmount), preview.out.Format(kAmount),
             (preview.in - preview.out).Format(kAmount));
}

} // namespace

TFFechaPeriodo::TFFechaPeriodo()
{
    SetCaption(kProgramCaption);
    SetSystemMenuAndCloseOnly(this);
    SetFixedSingleBorder(this, 521, 329);
    CentreOnScreen(this);
    SetHelpChapter(this, QStringLiteral("fechamento.html#fechar"));

    Panel1 = new TTitlePanel(this);
    Panel1->setGeometry(8, 0, 505, 33);
    Panel1->SetCaption(QStringLiteral("Fechar período"));
    Label1 = NewLabel(this, QStringLiteral("Período fechado até :"), 16, 44, 136);
    Label2 = NewLabel(this, QString(), QRect(RightOf(Label1, 136), 44, 361, 17));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);

    // The tab order is the order of creation: closing, reopening, the
    // password, the buttons.
    buildCloseGroup();
    buildReopenGroup();
    Edit1 = NewEdit(this, QRect(144, 292, 137, 21));
    Edit1->setEchoMode(QLineEdit::Password);
    Label7 = labelFor(this, QStringLiteral("&Senha :"), 24, 295, 144, Edit1);
    BitBtn3 = NewBitBtn(this, QRect(430, 290, 83, 25), QStringLiteral("Cance&la"), Icons::Cross());
    BitBtn3->SetCancel(true);
    Connect(BitBtn3, &TBitBtn::clicked, this, &TFFechaPeriodo::BitBtn3Click);

    MSOfficeCaption1 = new TMSOfficeCaption(this);
    // focusChanged reports every focus change in the application, so followFocus has to filter out
    // other windows. Passing `this` as the context ends the connection when the window is
    // destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

// Makes the closing button the default one to start with; followFocus moves that role between the
// two groups afterwards.
void TFFechaPeriodo::buildCloseGroup()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Fechar"), this);
    GroupBox1->setGeometry(8, 68, 505, 113);
    MaskEdit1 = NewDateEdit(GroupBox1, QRect(136, 22, 81, 21));
    Label3 = labelFor(GroupBox1, QStringLiteral("&Fechar até :"), 16, 25, 136, MaskEdit1);
    Connect(MaskEdit1, &TMaskEdit::textChanged, this, &TFFechaPeriodo::MaskEdit1Change);
    Label4 = NewLabel(GroupBox1, QString(), QRect(16, 50, 473, 30));
    Label4->setWordWrap(true);
    BitBtn1 = NewBitBtn(GroupBox1, QRect(360, 80, 129, 25), QStringLiteral("Fechar &período"), Icons::WrittenPage());
    BitBtn1->SetDefault(true);
    Connect(BitBtn1, &TBitBtn::clicked, this, &TFFechaPeriodo::BitBtn1Click);
}

void TFFechaPeriodo::buildReopenGroup()
{
    GroupBox2 = new QGroupBox(QStringLiteral("Reabrir"), this);
    GroupBox2->setGeometry(8, 188, 505, 89);
    MaskEdit2 = NewDateEdit(GroupBox2, QRect(136, 22, 81, 21));
    Label5 = labelFor(GroupBox2, QStringLiteral("Fica fechado &até :"), 16, 25, 136, MaskEdit2);
    Edit2 = NewEdit(GroupBox2, QRect(136, 54, 217, 21));
    Edit2->setMaxLength(200);
    Label6 = labelFor(GroupBox2, QStringLiteral("&Motivo :"), 16, 57, 136, Edit2);
    BitBtn2 = NewBitBtn(GroupBox2, QRect(360, 52, 129, 25), QStringLiteral("&Reabrir"), Icons::CancelEdit());
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFFechaPeriodo::BitBtn2Click);
}

// Sets the text alone; the preview is left to the textChanged connection made in buildCloseGroup.
void TFFechaPeriodo::ProposeClosingDate(const QDate& date)
{
    MaskEdit1->SetText(DateToStr(date));
}

// The window is kept between showings, and the entries may have changed since the last one, so the
// closing date and the preview are worked out again. MaskEdit1Change is called directly because
// the date text left in the box has not changed and would give no signal. The reopening date and
// reason are left as they were.
void TFFechaPeriodo::FormShow()
{
    Screen->SetCursor(crDefault);
    showClosedThrough();
    Edit1->clear();
    MaskEdit1Change();
    MaskEdit1->setFocus();
}

void TFFechaPeriodo::FormActivate()
{
    DisableMainWindow(MainWindowForm());
}

// Emptying the box here keeps a typed but unused password from staying in the hidden window.
// Enabling the main window undoes what FormActivate did.
void TFFechaPeriodo::FormClose(TCloseAction&)
{
    Edit1->clear();
    EnableMainWindow(MainWindowForm());
}

// With the first 16 hex digits of its seal, as the printed book shows them.
void TFFechaPeriodo::showClosedThrough()
{
    const TTable& entries = *FTabelas->LancamentoTbl;
    const QDate through = ClosedThrough(entries);
    // A null date means nothing is closed, and then no seal is computed.
    Label2->setText(through.isNull()
                        ? QStringLiteral("nenhum período fechado")
                        : QStringLiteral("%1 (selo %2)").arg(DateToStr(through), SealOf(entries, through).left(16)));
}

// The focus is null when no widget of the application has it, and a message box is another window;
// in both cases the default button stays as it was.
void TFFechaPeriodo::followFocus(QWidget* focus)
{
    if (!focus || focus->window() != this)
        return;
    // Focus anywhere outside GroupBox2, the password box included, makes the closing button the
    // default.
    const bool reopening = GroupBox2->isAncestorOf(focus);
    BitBtn1->SetDefault(!reopening);
    BitBtn2->SetDefault(reopening);
}

// What the date typed would close, as it is typed: a whole date shows its
// entries and totals, or why it cannot be closed through.
void TFFechaPeriodo::MaskEdit1Change()
{
    // Stays null for a blank box and for text that is not a date, and both simply clear the
    // preview. A date is incomplete at most keystrokes, so no message is shown here; typedDate
    // gives it when a button is pressed.
    QDate through;
    try {
        if (!IsBlankDateText(MaskEdit1->Text()))
            through = StrToDate(MaskEdit1->Text());
    } catch (const EConvertError&) {
        // not a whole date yet
    }
    if (through.isNull()) {
        Label4->clear();
        return;
    }
    try {
        const BusyCursor busy;
        // The entries are obtained anew for each whole date typed, under a busy cursor that ends
        // with this block.
        const EntriesForRoutine entries;
        Label4->setText(previewText(PreviewClosing(entries.Table(), through)));
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& e) {
        Label4->setText(e.Message());
    }
}

// Blank text and text that does not convert both fall through to the same message. A caller for
// which blank has a meaning must test for it first, as BitBtn2Click does.
std::optional<QDate> TFFechaPeriodo::typedDate(TMaskEdit* box)
{
    try {
        if (!IsBlankDateText(box->Text()))
            return StrToDate(box->Text());
    } catch (const EConvertError&) {
        // told below
    }
    Application->MessageBox(QStringLiteral("Digite uma data válida (dd/mm/aaaa)."), kError, MB_OK | MB_ICONERROR);
    box->setFocus();
    return std::nullopt;
}

// Works on the copy passed in, since the callers have already emptied Edit1 by the time this runs.
std::optional<QString> TFFechaPeriodo::typedPassword(const QString& typed)
{
    if (!typed.isEmpty())
        return typed;
    Application->MessageBox(QStringLiteral("Digite a senha de acesso ao programa."), kError, MB_OK | MB_ICONERROR);
    Edit1->setFocus();
    return std::nullopt;
}

// The password box is emptied at once, whatever follows.
void TFFechaPeriodo::BitBtn1Click()
{
    // Copied before the box is cleared; the rest of the handler uses only this copy. A wrong date
    // therefore costs the user the typed password as well.
    const QString typed = Edit1->text();
    Edit1->clear();
    const std::optional<QDate> through = typedDate(MaskEdit1);
    if (!through)
        return;
    const std::optional<QString> password = typedPassword(typed);
    if (!password)
        return;
    ClosingPreview closed;
    try {
        const BusyCursor busy;
        const EntriesForRoutine entries;
        // The preview is taken before closing, because afterwards these entries would no longer
        // count as new. Its count goes into the final message.
        closed = PreviewClosing(entries.Table(), *through);
        ClosePeriod(entries.Table(), FTabelas->SenhaTbl, *through, *password);
    } catch (const EWrongPassword& e) {
        Application->MessageBox(e.Message(), kError, MB_OK | MB_ICONERROR);
        Edit1->setFocus(); // the password alone is typed again
        return;
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& e) {
        Application->MessageBox(e.Message(), kError, MB_OK | MB_ICONERROR);
        MaskEdit1->setFocus();
        return;
    }
    showClosedThrough();
    // The date is still in its box, so its preview is redone against the closing date now in
    // force.
    MaskEdit1Change();
    Application->MessageBox(QStringLiteral("Período fechado até %1: %2.")
                                .arg(DateToStr(*through), CountText(closed.entries, QStringLiteral("lançamento novo"),
                                                                    QStringLiteral("lançamentos novos"))),
                            kInformation, MB_OK | MB_ICONINFORMATION);
}

// A blank date reopens everything.
void TFFechaPeriodo::BitBtn2Click()
{
    const QString typed = Edit1->text();
    Edit1->clear();
    // Three outcomes meet here: a blank box gives an optional holding a null QDate, which passes
    // the test below; a valid date gives that date; and text that is no date gives an empty
    // optional, which ends the handler. The null date is what tells ReopenPeriod, and the message
    // at the end, that nothing stays closed.
    const std::optional<QDate> through = IsBlankDateText(MaskEdit2->Text()) ? QDate() : typedDate(MaskEdit2);
    if (!through)
        return;
    // A reason made only of spaces counts as empty, and the same trimmed text is what ReopenPeriod
    // receives.
    if (Edit2->text().trimmed().isEmpty()) {
        Application->MessageBox(QStringLiteral("Digite o motivo da reabertura."), kError, MB_OK | MB_ICONERROR);
        Edit2->setFocus();
        return;
    }
    const std::optional<QString> password = typedPassword(typed);
    if (!password)
        return;
    try {
        const BusyCursor busy;
        const EntriesForRoutine entries;
        ReopenPeriod(entries.Table(), FTabelas->SenhaTbl, *through, Edit2->text().trimmed(), *password);
    } catch (const EWrongPassword& e) {
        Application->MessageBox(e.Message(), kError, MB_OK | MB_ICONERROR);
        Edit1->setFocus(); // the password alone is typed again
        return;
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& e) {
        Application->MessageBox(e.Message(), kError, MB_OK | MB_ICONERROR);
        MaskEdit2->setFocus();
        return;
    }
    // The reason is cleared only after success, so after a failure it is still there for the next
    // attempt.
    Edit2->clear();
    showClosedThrough();
    // The preview belongs to the closing group, but it depends on the closing date that was just
    // moved back.
    MaskEdit1Change();
    Application->MessageBox(through->isNull()
                                ? QStringLiteral("Período reaberto: nada fica fechado.")
                                : QStringLiteral("Período reaberto: fica fechado até %1.").arg(DateToStr(*through)),
                            kInformation, MB_OK | MB_ICONINFORMATION);
}

void TFFechaPeriodo::BitBtn3Click()
{
    Close();
}
