// "&Estornar..." of the entries window's search tab: an entry of a closed
// period is corrected by a new entry that reverses it (the amounts swapped,
// the history naming the original and the reason), never by a change to it.

#include "entries/entries_window.h"

#include "data/tabelas.h"
#include "entries/entry_search.h"
#include "entries/reversal_dialog.h"
#include "periods/reversal.h"
#include "platform/errors/errors.h"
#include "platform/forms/application.h"
#include "platform/table/date_text.h"
#include "platform/table/field.h"
#include "platform/table/table.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kAmount = QStringLiteral("###,###,##0.00");

} // namespace

// The current entry, after a confirmation with the reason; a pending change
// is discarded first, as by the navigation. The new entry becomes current,
// found by its number as the search box finds it.
void TFLancamento::BitBtn3Click()
{
    TTable* table = FTabelas->LancamentoTbl;
    table->Cancel();
    if (table->RecordCount() == 0) {
        Application->MessageBox(QStringLiteral("Não há lançamento para estornar."), QStringLiteral("Alvorenta - Erro"),
                                MB_OK | MB_ICONERROR);
        return;
    }
    const qint64 original = FTabelas->LancamentoTblNlancto->AsInteger();
    if (const std::optional<qint64> reversal = ReversalOf(*table, original)) {
        Application->MessageBox(
            QStringLiteral("O lançamento %1 já foi estornado pelo lançamento %2.").arg(original).arg(*reversal),
            QStringLiteral("Alvorenta - Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString question =
        QStringLiteral("Estornar o lançamento %1 de %2 (%3; entrada %4, saída %5)? Um lançamento novo, com os "
                       "valores trocados, corrige-o; o original fica como está.")
            .arg(QString::number(original), DateToStr(FTabelas->LancamentoTblData->AsDateTime()),
                 FTabelas->LancamentoTblHistorico->AsString().trimmed(),
                 FTabelas->LancamentoTblVrEntrada->AsMoney().Format(kAmount),
                 FTabelas->LancamentoTblVrSaida->AsMoney().Format(kAmount));
    const std::optional<QString> reason = AskReversalReason(this, question);
    if (!reason)
        return;
    qint64 added = 0;
    try {
        added = ReverseEntry(*table, original, *reason);
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& e) {
        Application->MessageBox(e.Message(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    table->Refresh();              // the new entry was written beside the table
    ComboBox1->setCurrentIndex(1); // "N.Lançamento"
    SelectSearchOrder(table, ComboBox1);
    Edit1->setText(QString::number(added)); // the search moves to it
    status(QStringLiteral("Estorno gravado: lançamento %1").arg(added));
}
