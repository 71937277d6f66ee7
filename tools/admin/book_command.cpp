// livrocaixa-admin book PASTA --de DD/MM/AAAA --ate DD/MM/AAAA --pdf ARQUIVO
// [--folha N]: the cash book of a period written as a PDF file, with exactly
// the pages the program's preview builds for it, numbered from the sheet
// after the last one printed unless --folha says otherwise. The file written
// counts as printed: its last sheet is remembered, as after "Imprimir.".

#include "admin_command.h"
#include "book_pages.h"
#include "pdf_beside.h"
#include "pdf_output.h"
#include "pdf_signers.h"
#include "report_options.h"
#include "report_session.h"
#include "terminal_progress.h"

#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"
#include "platform/errors/errors.h"
#include "platform/table/money.h"
#include "platform/table/number_text.h"
#include "reports/cash_book_report.h"

#include <QDir>

#include <cstdio>

namespace {

constexpr qint64 kPagesWorthShowing = 200; // below, the file is written in well under a second

// The text element `name` prints on the store's last page.
QString lastPageText(const TQRPrinter& store, const QString& name)
{
    for (const PageText& text : store.Texts(store.PageCount()))
        if (text.name == name)
            return text.text;
    return {};
}

// An amount the book prints in the general form ("47627,8"), as its entries
// show amounts: "47.627,80".
QString amount(const QString& printed)
{
    try {
        return Money::Parse(printed).Format(QStringLiteral("###,###,##0.00"));
    } catch (const EConvertError&) {
        return printed;
    }
}

int runBook(const AdminArguments& args)
{
    const Period period = PeriodOf(args);
    const QString pdf = QDir::current().absoluteFilePath(args.Value("pdf"));
    const int typedSheet = args.IsSet("folha") ? args.Number("folha") : 0;
    const PdfSigners signers(args); // every password asked before anything is written

    ReportSession session(args.At(0));
    const int firstSheet = typedSheet ? typedSheet : FRelLancamento->NextSheet();
    const std::shared_ptr<TQRPrinter> store =
        BuildCashBookPages(DateText(period.from), DateText(period.to), firstSheet);
    session.ThrowShownMessages();
    if (!store)
        throw Exception(QStringLiteral("o livro não foi montado."));

    QStringList signatures;
    {
        // Written in a scratch folder beside the file, signed, counted as
        // printed, then put in place: a book killed at any moment never
        // leaves a file whose sheets the next book would number again, nor
        // one signed by some of its signers only.
        const PdfBeside file(pdf);
        {
            TerminalProgress progress(kPagesWorthShowing);
            const QString what = QStringLiteral("Gravando %1").arg(QDir::toNativeSeparators(pdf));
            WritePagesToPdf(store, file.Written(), PdfKindOf(args),
                            [&](int done, int total) { progress.Update(what, done, total); });
        }
        signatures = signers.Sign(file.Written(), {});
        FRelLancamento->QuickRep1->DoAfterPrint(store.get()); // remembers the last sheet
        session.ThrowShownMessages();
        file.PutInPlace();
    }

    const int pages = store->PageCount();
    const QString sheets = pages == 1 ? QStringLiteral("folha %1").arg(firstSheet)
                                      : QStringLiteral("folhas %1 a %2").arg(firstSheet).arg(firstSheet + pages - 1);
    // One arg call: a "%" in a file name is not taken for a place holder.
    const QString summary =
        QStringLiteral("%1: %2 (%3), %4, saldo anterior %5, entradas %6, saídas %7, movimento %8")
            .arg(QDir::toNativeSeparators(pdf), CountText(pages, QStringLiteral("página"), QStringLiteral("páginas")),
                 sheets, CountText(store->RowCount(), QStringLiteral("lançamento"), QStringLiteral("lançamentos")),
                 amount(FRelLancamento->Period().BroughtForwardText()),
                 amount(lastPageText(*store, QStringLiteral("QRExpr1"))),
                 amount(lastPageText(*store, QStringLiteral("QRExpr2"))),
                 amount(lastPageText(*store, QStringLiteral("QRExpr3"))));
    std::printf("%s\n", summary.toLocal8Bit().constData());
    for (const QString& line : signatures)
        std::printf("%s\n",
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(pdf), line).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kBook{
    {"book",
     "grava em PDF o livro caixa de um período, com as páginas que o programa mostra",
     {{"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"}},
     {{"de", "DD/MM/AAAA", "a data inicial do período", AdminValue::Date, true},
      {"ate", "DD/MM/AAAA", "a data final do período", AdminValue::Date, true},
      {"pdf", "ARQUIVO", "o arquivo PDF a gravar", AdminValue::NewFile, true},
      {"folha", "N", "a primeira folha; sem ela, a seguinte à última impressa", AdminValue::Number, false, nullptr, 1},
      kPdfAOption,
      kSignOption,
      kPolicyOption,
      kPolicyFileOption},
     runBook,
     true}};

} // namespace
