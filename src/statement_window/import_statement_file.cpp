#include "statement_window/import_statement_file.h"

#include "platform/forms/open_file_dialog.h"
#include "statement_window/statement_window.h"
#include "window_behaviours/company_windows.h"

#include <QDir>

void ImportStatementFromChosenFile(TForm* mainWindow)
{
    if (FExtrato) {
        FExtrato->Show();
        return;
    }
    // Banks name their files in either case.
    const QString path = AskOpenFileName(
        {QStringLiteral("Importar extrato bancário"), QDir::homePath(),
         QStringLiteral(
             "Extratos bancários (*.ofx *.OFX *.qfx *.QFX *.csv *.CSV *.txt *.TXT);;Todos os arquivos (*)")});
    if (path.isEmpty())
        return;
    FExtrato = MakeForm<TFExtrato>();
    // Its lines are for the company in use: the window goes with it.
    RememberCompanyWindow([] {
        if (!FExtrato)
            return;
        FExtrato->Close();
        delete FExtrato.data();
    });
    FExtrato->SetOwnerWindow(mainWindow);
    FExtrato->Show();
    FExtrato->Open(path);
}
