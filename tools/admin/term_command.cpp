// livrocaixa-admin term abertura|encerramento PASTA --pdf ARQUIVO --ordem N
// --folhas A-B --data DD/MM/AAAA: the opening or the closing term written as
// a PDF file, with exactly the page the program's preview builds from the
// same values typed into the term window. The closing term's date of the
// last entry is the one the window proposes.

#include "admin_command.h"
#include "pdf_beside.h"
#include "pdf_output.h"
#include "pdf_signers.h"
#include "report_options.h"
#include "report_session.h"
#include "term_pages.h"

#include "platform/report/page_store.h"
#include "platform/errors/errors.h"
#include "platform/table/number_text.h"
#include "reports/term_signature_area.h"

#include <QDir>

#include <cstdio>

namespace {

TermKind kindOf(const QString& text)
{
    if (text == QLatin1String("abertura"))
        return TermKind::Opening;
    if (text == QLatin1String("encerramento"))
        return TermKind::Closing;
    throw UsageError(QStringLiteral("o termo é \"abertura\" ou \"encerramento\", não \"%1\".").arg(text));
}

int runTerm(const AdminArguments& args)
{
    const TermKind kind = kindOf(args.At(0));
    const QString pdf = QDir::current().absoluteFilePath(args.Value("pdf"));
    // "--folhas A B", the form of earlier versions: the parser takes A as
    // the option's value and leaves B among the arguments, after the folder.
    const SheetRange sheets = SheetsOf(args, args.At(2));
    TermParameters parameters;
    parameters.order = QString::number(args.Number("ordem"));
    parameters.firstSheet = QString::number(sheets.first);
    parameters.lastSheet = QString::number(sheets.last);
    parameters.date = DateText(args.Date("data"));
    if (args.IsSet(kStampOption.name) && !args.IsSet(kSignOption.name))
        throw UsageError(QStringLiteral("--carimbo mostra as assinaturas de --assinar, e nenhuma foi pedida."));
    const PdfSigners signers(args); // every password asked before anything is written

    ReportSession session(args.At(1));
    const std::shared_ptr<TQRPrinter> store = BuildTermPages(kind, parameters);
    session.ThrowShownMessages();
    if (!store)
        throw Exception(QStringLiteral("o termo não foi montado."));
    QStringList signatures;
    if (signers.Any()) {
        // Signed beside its place, then put there whole.
        const PdfBeside file(pdf);
        WritePagesToPdf(store, file.Written(), PdfKindOf(args), {});
        signatures = signers.Sign(file.Written(), args.IsSet(kStampOption.name) ? TermStampPlaces() : QList<QRectF>());
        file.PutInPlace();
    } else {
        WritePagesToPdf(store, pdf, PdfKindOf(args), {});
    }

    const QString summary = QStringLiteral("%1: %2, %3, livro de ordem %4 com as folhas %5 a %6, data %7")
                                .arg(QDir::toNativeSeparators(pdf),
                                     kind == TermKind::Opening ? QStringLiteral("termo de abertura")
                                                               : QStringLiteral("termo de encerramento"),
                                     CountText(store->PageCount(), QStringLiteral("página"), QStringLiteral("páginas")),
                                     parameters.order, parameters.firstSheet, parameters.lastSheet, parameters.date);
    std::printf("%s\n", summary.toLocal8Bit().constData());
    for (const QString& line : signatures)
        std::printf("%s\n",
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(pdf), line).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kTerm{
    {"term",
     "grava em PDF o termo de abertura ou de encerramento do livro",
     {{"TERMO", "abertura ou encerramento"},
      {"PASTA", "a pasta da instalação ou o endereço da empresa no servidor"},
      {"B", "a última folha, depois de --folhas A", true, AdminValue::Text, true}},
     {{"pdf", "ARQUIVO", "o arquivo PDF a gravar", AdminValue::NewFile, true},
      {"ordem", "N", "o número de ordem do livro", AdminValue::Number, true, nullptr, 1},
      {"folhas", "A-B", "a primeira e a última folha do livro", AdminValue::Text, true},
      {"data", "DD/MM/AAAA", "a data de abertura ou de encerramento", AdminValue::Date, true},
      kPdfAOption,
      kSignOption,
      kPolicyOption,
      kPolicyFileOption,
      kStampOption},
     runTerm,
     true}};

} // namespace
