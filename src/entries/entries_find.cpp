// The entries window's side of "Localizar...": opening the find window and
// showing the entry chosen in it.

#include "entries/entries_window.h"

#include "balances/balances_up_to_date.h"
#include "data/tabelas.h"
#include "entries/entry_search.h"
#include "find/find_window.h"
#include "platform/forms/page_control.h"
#include "platform/table/table.h"
#include "window_behaviours/open_window.h"

#include <QComboBox>
#include <QLineEdit>

// The find window is a window of its own, not kept above this one: the
// entry it shows comes to the front with this window.
void TFLancamento::BitBtn2Click()
{
    CreateOnceAndShow(FLocaliza, nullptr);
    FLocaliza->SetOnGoToEntry([this](int number) { ShowEntry(number); });
}

// Activation resets the search tab to its first entry, so the entry waits
// for the activation when the window is not the active one yet.
void TFLancamento::ShowEntry(int number)
{
    m_entryToShow = number;
    if (isActiveWindow())
        showAskedEntry();
    else
        Show();
}

// As the user would: the search tab, the order by number, the number typed
// into the search box. The find looked at every entry, so a period left by
// a cash-book run no longer hides any. An entry deleted since it was found
// is said as any number that no entry has.
void TFLancamento::showAskedEntry()
{
    const int number = *m_entryToShow;
    m_entryToShow.reset();
    PageControl1->SetActivePage(TabSheet1);
    if (FTabelas->LancamentoTbl->Filtered())
        ReloadUnfiltered(FTabelas->LancamentoTbl);
    ComboBox1->setCurrentIndex(1);
    SelectSearchOrder(FTabelas->LancamentoTbl, ComboBox1);
    Edit1->clear();
    Edit1->setText(QString::number(number));
}
