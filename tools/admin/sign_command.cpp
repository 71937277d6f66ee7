// livrocaixa-admin sign ARQUIVO.pdf --assinar CERTIFICADO.p12 [--assinar ...]
// [--carimbo]: adds a signature to a PDF the program wrote, signed already
// or not, as an incremental update: the earlier signatures stay valid, so
// the company's representative and the accountant each sign in turn. The
// file is replaced whole or not at all.

#include "admin_command.h"
#include "pdf_signers.h"

#include "platform/errors/errors.h"
#include "reports/term_signature_area.h"
#include "signing/pdf_outline.h"

#include <QDir>

#include <cstdio>

namespace {

int runSign(const AdminArguments& args)
{
    const QString pdf = QDir::current().absoluteFilePath(args.At(0));
    QList<QRectF> places;
    if (args.IsSet("carimbo")) {
        const PdfOutline outline = ReadPdfOutline(pdf);
        if (outline.pages != 1 || !IsTermTitle(outline.title))
            throw Exception(QStringLiteral("O carimbo visível só cabe na área das assinaturas de um termo de abertura "
                                           "ou de encerramento, e %1 não é um deles; assine sem --carimbo.")
                                .arg(QDir::toNativeSeparators(pdf)));
        places = TermStampPlaces();
    }
    const PdfSigners signers(args);
    for (const QString& line : signers.Sign(pdf, places))
        std::printf("%s\n",
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(pdf), line).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kSign{
    {"sign",
     "acrescenta uma assinatura digital a um PDF gravado pelo programa, mantendo as anteriores",
     {{"ARQUIVO.pdf", "o PDF a assinar"}},
     {{kSignOption.name, kSignOption.valueName, kSignOption.description, AdminValue::Text, true},
      kPolicyOption,
      kPolicyFileOption,
      kStampOption},
     runSign,
     true}};

} // namespace
