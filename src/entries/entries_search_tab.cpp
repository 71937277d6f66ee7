// Tab 1 of the entries window, "&Pesquisa/Movimentação": the list with its
// search, the current entry's boxes and the nine buttons.

#include "entries/entries_window.h"

#include "balances/balances_up_to_date.h"
#include "data/tabelas.h"
#include "entries/entry_search.h"
#include "entries/nav_from_cursor.h"
#include "entries/grid_parts.h"
#include "ledger/closed_period_error.h"
#include "platform/forms/accessible_names.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/db_text.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlers.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/page_control.h"
#include "platform/forms/speed_button.h"
#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "window_behaviours/action_keys.h"
#include "window_behaviours/close_keys.h"
#include "window_behaviours/nav_state.h"
#include "window_behaviours/show_unsaved.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace {

// Both messages are used by the shared go functions, so the balances tab reports them too.
const QString kFirstMessage = QStringLiteral("Este é o primeiro Lançamento");
const QString kLastMessage = QStringLiteral("Este é o último Lançamento");

// "nenhum lançamento começa com “…”", the text cut to what the status line
// has room for.
QString missedMessage(const QLabel* line, const QString& text)
{
    const QString message = QStringLiteral("nenhum lançamento começa com “%1”");
    const int room = line->width() - line->fontMetrics().horizontalAdvance(message.arg(QString()));
    return message.arg(line->fontMetrics().elidedText(text, Qt::ElideRight, room));
}

} // namespace

void TFLancamento::buildSearchTab()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Lista/Pesquisa"), TabSheet1);
    GroupBox1->setGeometry(8, 0, 753, 369);
    Label1 = NewLabel(GroupBox1, QStringLiteral("Procurar por :"), 7, 17, 80);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setGeometry(575, 16, 145, 21);
    ComboBox1->addItems({QStringLiteral("Histórico"), QStringLiteral("N.Lançamento")});
    ComboBox1->setCurrentIndex(-1);
    Connect(ComboBox1, &QComboBox::activated, this, &TFLancamento::ComboBox1Change); // the user's picks only
    Edit1 = NewEdit(GroupBox1, QRect(80, 16, 345, 21));
    Connect(Edit1, &QLineEdit::textChanged, this, &TFLancamento::Edit1Change); // typed or set
    BitBtn2 = NewBitBtn(GroupBox1, QRect(436, 14, 129, 25), QStringLiteral("&Localizar..."), TBitBtnKind::bkCustom);
    BitBtn2->SetHint(QStringLiteral("Localiza lançamentos por histórico, documento, valor ou período (Ctrl+F)."));
    // Out of the tab order, as the speed buttons are: Enter, which moves
    // from box to box, must never land on it and open the find.
    BitBtn2->setFocusPolicy(Qt::NoFocus);
    Connect(BitBtn2, &TBitBtn::clicked, this, &TFLancamento::BitBtn2Click);
    Connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &TFLancamento::BitBtn2Click);

    NameByLabel(Label1, Edit1);
    // A drop-down list is read by its current item; what it chooses is its
    // description, as no label stands beside it.
    ComboBox1->setAccessibleDescription(QStringLiteral("Ordem da pesquisa"));
    DBGrid1 = new TDBGrid(GroupBox1);
    DBGrid1->setAccessibleName(QStringLiteral("Lançamentos"));
    DBGrid1->setGeometry(7, 49, 738, 312);
    DBGrid1->SetTitleFont(MsSansSerif(13));
    DBGrid1->SetTitleColor(QColor(0, 0, 128));
    DBGrid1->SetDataSource(FTabelas->LancamentoSrc);
    DBGrid1->AddColumn(QStringLiteral("Nlancto"), QStringLiteral("N. lançamento"));
    DBGrid1->AddColumn(QStringLiteral("Data"), QString(), DateColumnWidth(DBGrid1, 65));
    DBGrid1->AddColumn(QStringLiteral("Historico"), QStringLiteral("Histórico"), 317);
    DBGrid1->AddColumn(QStringLiteral("Docto"), QStringLiteral("Documento"));
    DBGrid1->AddColumn(QStringLiteral("VrEntrada"), QStringLiteral("Entrada"), AmountColumnWidth(DBGrid1));
    DBGrid1->AddColumn(QStringLiteral("VrSaida"), QStringLiteral("Saída"), AmountColumnWidth(DBGrid1));
    DBGrid1->SetFlexColumn(2); // the history gives up room, so the amounts show whole
    // A row left with an edit of a closed period is refused as the save
    // button refuses it: the house's box, the typed text kept.
    DBGrid1->SetOnMoveError([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const EClosedPeriod& e) {
            Application->MessageBox(e.Message(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        } catch (...) {
            Application->ShowException(std::current_exception());
        }
    });
    DBGrid1->SetOnDrawColumnCell(
        [this](const QRect& rect, int, TColumn& column, TGridDrawState) { DBGrid1DrawColumnCell(rect, column); });
    WhenPaintedEmpty(DBGrid1, [this] {
        RunHandler([this] {
            UpdateNavFromCursor(FTabelas->LancamentoTbl, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
        });
    });

    buildEntryBoxes();
    buildSearchButtons();
}

// The boxes are made in their tab order.
void TFLancamento::buildEntryBoxes()
{
    GroupBox2 = new QGroupBox(QStringLiteral("Cadastro"), TabSheet1);
    GroupBox2->setGeometry(8, 376, 753, 89);
    TDataSource* const source = FTabelas->LancamentoSrc;
    Label2 = NewLabel(GroupBox2, QStringLiteral("Num. Lançamento :"), 8, 19, 104);
    DBText1 = new TDBText(GroupBox2);
    DBText1->setGeometry(RightOf(Label2, 104), 19, 81, 17);
    DBText1->SetDataSource(source);
    DBText1->SetDataField(QStringLiteral("Nlancto"));
    Label3 = NewLabel(GroupBox2, QStringLiteral("Data :"), 184, 19, 224);
    DBEdit2 = NewDBEdit(GroupBox2, QRect(224, 19, 97, 21), source, QStringLiteral("Data"), 10);
    Label4 = NewLabel(GroupBox2, QStringLiteral("Histórico :"), 344, 19, 400);
    DBEdit3 = NewDBEdit(GroupBox2, QRect(400, 19, 329, 21), source, QStringLiteral("Historico"));
    Label5 = NewLabel(GroupBox2, QStringLiteral("Documento :"), 8, 59, 80);
    DBEdit5 = NewDBEdit(GroupBox2, QRect(80, 59, 65, 21), source, QStringLiteral("Docto"));
    Label6 = NewLabel(GroupBox2, QStringLiteral("Entrada :"), 264, 58, 320);
    DBEdit4 = NewDBEdit(GroupBox2, QRect(320, 58, 121, 21), source, QStringLiteral("VrEntrada"));
    Label11 = NewLabel(GroupBox2, QStringLiteral("Saida :"), 560, 59, 608);
    DBEdit6 = NewDBEdit(GroupBox2, QRect(608, 59, 121, 21), source, QStringLiteral("VrSaida"));
    const std::pair<QLabel*, QWidget*> named[] = {
        {Label3, DBEdit2}, {Label4, DBEdit3}, {Label5, DBEdit5}, {Label6, DBEdit4}, {Label11, DBEdit6}};
    for (const auto& [label, box] : named)
        NameByLabel(label, box);
}

void TFLancamento::buildSearchButtons()
{
    Panel2 = NewPanel(TabSheet1, QRect(8, 468, 753, 33));
    SpeedButton1 =
        NewSpeedButton(Panel2, QRect(8, 4, 25, 25), Icons::First(), QStringLiteral("Vai para o primeiro Lançamento."));
    SpeedButton2 =
        NewSpeedButton(Panel2, QRect(35, 4, 25, 25), Icons::Prior(), QStringLiteral("Vai para o Lançamento anterior."));
    SpeedButton3 =
        NewSpeedButton(Panel2, QRect(63, 4, 25, 25), Icons::Next(), QStringLiteral("Vai para o próximo Lançamento."));
    SpeedButton4 =
        NewSpeedButton(Panel2, QRect(90, 4, 25, 25), Icons::Last(), QStringLiteral("Vai para o último Lançamento."));
    SpeedButton5 = NewSpeedButton(Panel2, QRect(118, 4, 25, 25), Icons::CancelEdit(),
                                  QStringLiteral("Cancela e Edita o Lançamento atual."));
    SpeedButton6 =
        NewSpeedButton(Panel2, QRect(145, 4, 25, 25), Icons::Save(), QStringLiteral("Salva o Lançamento atual."));
    SpeedButton7 =
        NewSpeedButton(Panel2, QRect(173, 4, 25, 25), Icons::DeleteRow(), QStringLiteral("Exclui o Lançamento atual."));
    SpeedButton8 =
        NewSpeedButton(Panel2, QRect(200, 4, 25, 25), Icons::Add(), QStringLiteral("Adiciona um novo Lançamento."));
    SpeedButton9 = NewSpeedButton(Panel2, QRect(640, 4, 97, 25), Icons::OpenDoor(), QStringLiteral("Sair."));
    BitBtn3 = NewBitBtn(Panel2, QRect(240, 4, 97, 25), QStringLiteral("&Estornar..."), Icons::CancelEdit());
    BitBtn3->SetHint(QStringLiteral("Estorna o Lançamento atual por um lançamento novo (Alt+E)."));
    BitBtn3->setFocusPolicy(Qt::NoFocus); // as the speed buttons: Enter, moving from box to box, never lands on it
    Connect(SpeedButton1, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton1Click);
    Connect(SpeedButton2, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton2Click);
    Connect(SpeedButton3, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton3Click);
    Connect(SpeedButton4, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton4Click);
    Connect(SpeedButton5, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton5Click);
    Connect(SpeedButton6, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton6Click);
    Connect(SpeedButton7, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton7Click);
    Connect(SpeedButton8, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton8Click);
    Connect(SpeedButton9, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton9Click);
    Connect(BitBtn3, &TBitBtn::clicked, this, &TFLancamento::BitBtn3Click);
    SetNavShortcuts(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
    SetEditWindowCloseKeys(this, SpeedButton5, FTabelas->LancamentoTbl);
    SpeedButton6->SetShortcuts(SaveKeys());
    SpeedButton7->SetShortcuts(DeleteKeys());
    SpeedButton8->SetShortcuts(AddKeys());
}

// Reloads the entries, unfiltered (a cash-book run may have left its period
// filter), in history order from the first entry.
void TFLancamento::TabSheet1Show()
{
    TTable* table = FTabelas->LancamentoTbl;
    // The reload comes before the other steps because the index, the position and the button state
    // set below are meant for the reloaded, unfiltered table.
    ReloadUnfiltered(table);
    // If the box held text, clearing it fires Edit1Change and so runs SearchEntries. It therefore
    // comes before the index and First(), which then settle the order and the position whatever
    // that search did.
    Edit1->clear();
    // The index is set directly because setCurrentIndex below does not emit activated, so
    // ComboBox1Change will not run. The index and the combo's entry 0, "Histórico", have to be
    // kept in agreement by hand.
    table->SetIndexName(QStringLiteral("Hstorico"));
    ComboBox1->setCurrentIndex(0);
    // First() follows the change of index, so that the list starts at the first entry in history
    // order and not at the first of the order used before.
    table->First();
    ApplyNavState(AtFirst, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
}

// The search moves as the user types; a text no entry begins with is said
// in the status line, where the jump alone would leave the user guessing.
void TFLancamento::Edit1Change()
{
    SearchEntries(FTabelas->LancamentoTbl, Edit1);
    const QString missed = SearchMissed(FTabelas->LancamentoTbl, Edit1->text());
    if (!missed.isEmpty())
        status(missedMessage(Label7, missed));
}

void TFLancamento::ComboBox1Change()
{
    SelectSearchOrder(FTabelas->LancamentoTbl, ComboBox1);
}

// Draws nothing itself, which is why both parameters go unnamed. The event serves as the moment to
// refresh the buttons, so a cursor moved by the search or by a click in the grid shows in them at
// the next paint.
void TFLancamento::DBGrid1DrawColumnCell(const QRect&, TColumn&)
{
    UpdateNavFromCursor(FTabelas->LancamentoTbl, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
}

// Like the three functions after it, this serves two tabs, and the caller passes the buttons of
// its own. Cancel() comes before the move, so unsaved changes to the current entry are dropped
// when the user navigates; keeping them takes a Save first.
void TFLancamento::goFirst(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    FTabelas->LancamentoTbl->Cancel();
    FTabelas->LancamentoTbl->First();
    ApplyNavState(AtFirst, first, prior, next, last);
    status(kFirstMessage);
}

// Only a Prior that finds no entry before the current one reports the start.
void TFLancamento::goPrior(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    FTabelas->LancamentoTbl->Cancel();
    FTabelas->LancamentoTbl->Prior();
    // Take entries 1, 2 and 3 with the cursor on 2. The first press lands on 1, Bof() is still
    // false and the state is InBetween; the next press finds nothing before 1, Bof() turns true,
    // and the buttons and the message report the start.
    if (FTabelas->LancamentoTbl->Bof()) {
        ApplyNavState(AtFirst, first, prior, next, last);
        status(kFirstMessage);
    } else {
        ApplyNavState(InBetween, first, prior, next, last);
    }
}

void TFLancamento::goNext(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    FTabelas->LancamentoTbl->Cancel();
    FTabelas->LancamentoTbl->Next();
    // The mirror of goPrior: from 2 of 3 entries the first press lands on 3 with the state
    // InBetween, and only the press after it, with no entry left to move to, makes Eof() true and
    // brings the message.
    if (FTabelas->LancamentoTbl->Eof()) {
        ApplyNavState(AtLast, first, prior, next, last);
        status(kLastMessage);
    } else {
        ApplyNavState(InBetween, first, prior, next, last);
    }
}

void TFLancamento::goLast(TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    // Here as in goFirst the target is known, so the state and the message are set outright
    // without asking Eof() or Bof().
    FTabelas->LancamentoTbl->Cancel();
    FTabelas->LancamentoTbl->Last();
    ApplyNavState(AtLast, first, prior, next, last);
    status(kLastMessage);
}

void TFLancamento::SpeedButton1Click()
{
    // These are this tab's own buttons; the balances tab calls the same functions with
    // SpeedButton10 to SpeedButton13.
    goFirst(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
}

void TFLancamento::SpeedButton2Click()
{
    goPrior(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
}

void TFLancamento::SpeedButton3Click()
{
    goNext(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
}

void TFLancamento::SpeedButton4Click()
{
    goLast(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
}

// The stored values show again, and the entry is in edit state again (on an
// empty table: a new entry).
void TFLancamento::SpeedButton5Click()
{
    // The order matters. Cancel() discards what was typed and ends the edit, so Edit() has to
    // follow to open the entry again; the other way round the entry would be left closed.
    FTabelas->LancamentoTbl->Cancel();
    FTabelas->LancamentoTbl->Edit();
    status(QStringLiteral("Lançamento cancelado e editado com sucesso"));
}

// Save, with one retry; a second failure reaches the error display, and an
// entry that did not reach the disk is never called saved.
// An entry of a closed period is refused: the box says why and how to
// correct it, and the typed text stays in the boxes, nothing written.
void TFLancamento::SpeedButton6Click()
{
    try {
        if (SaveWithRetry(FTabelas->LancamentoTbl, QStringLiteral("o lançamento não foi gravado")))
            status(QStringLiteral("Lançamento salvo com sucesso"));
    } catch (const EClosedPeriod& e) {
        Application->MessageBox(e.Message(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    }
}

// Delete, after the confirmation of the data module. An empty table says
// there is nothing to delete and asks nothing; any other database error is
// shown as it is; a refused confirmation is the silent abort and shows
// nothing; a deletion that did not reach the disk says why, and the entry
// is still there, as is an entry of a closed period.
void TFLancamento::SpeedButton7Click()
{
    try {
        FTabelas->LancamentoTbl->Cancel();
        if (FTabelas->LancamentoTbl->RecordCount() == 0) {
            Application->MessageBox(QStringLiteral("Não há lançamento para excluir."),
                                    QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
            return;
        }
        FTabelas->LancamentoTbl->Delete();
        FTabelas->LancamentoTbl->Commit();
        status(QStringLiteral("O Lançamento foi excluido com sucesso"));
    } catch (const EStorageError& e) {
        ShowUnsaved(e, QStringLiteral("o lançamento não foi excluído"), QStringLiteral("exclua de novo"));
    } catch (const EClosedPeriod& e) {
        Application->MessageBox(e.Message(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    } catch (const EDatabaseError& e) {
        Application->MessageBox(e.Message(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    }
}

// A new entry after the last one, the focus in its date. The grid's next
// paint finds the table at its end and sets the buttons to the last entry.
void TFLancamento::SpeedButton8Click()
{
    FTabelas->LancamentoTbl->Cancel();
    // The focus moves before Append(), so whatever leaving the previous box sets off is over by
    // the time the new entry exists. Cancel() has already dropped the changes to the old one.
    DBEdit2->setFocus();
    FTabelas->LancamentoTbl->Append();
    // A provisional state: DBGrid1DrawColumnCell sets the buttons again from the cursor as soon as
    // the grid paints.
    ApplyNavState(InBetween, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
    status(QStringLiteral("Lançamento inserido com sucesso"));
}

void TFLancamento::SpeedButton9Click()
{
    Close();
}
