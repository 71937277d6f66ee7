#include "output_file.h"

#include <QDir>
#include <QFileInfo>

void CheckOutputFile(const QString& given, AdminValue kind, bool replace)
{
    if (given.isEmpty())
        throw UsageError(QStringLiteral("falta o nome do arquivo a gravar."));
    if (given == QLatin1String(kStandardStream)) {
        if (kind == AdminValue::Stream)
            return;
        throw UsageError(QStringLiteral("este comando não grava na saída padrão (-); dê o nome do arquivo a gravar "
                                        "(./- para um arquivo chamado \"-\")."));
    }
    const QFileInfo file(given);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    if (file.isDir())
        throw Exception(QStringLiteral("%1 é uma pasta; dê o nome do arquivo a gravar.").arg(shown));
    if ((file.exists() || file.isSymLink()) && !replace)
        throw Exception(QStringLiteral("o arquivo %1 já existe; --substituir o substitui.").arg(shown));
}
