#include "pdf_beside.h"

#include "platform/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

QString PdfBeside::checkedFolder(const QString& pdf)
{
    const QString folder = QFileInfo(pdf).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: a pasta %2 não existe.")
                            .arg(QDir::toNativeSeparators(pdf), QDir::toNativeSeparators(folder)));
    return folder;
}

PdfBeside::PdfBeside(const QString& pdf)
    : m_pdf(pdf), m_scratch(checkedFolder(pdf), QStringLiteral(".livro-livrocaixa-")),
      m_written(m_scratch.FilePath(QFileInfo(pdf).fileName()))
{}

void PdfBeside::PutInPlace() const
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_written).toStdString(), QFile::encodeName(m_pdf).toStdString(), error);
    if (error)
        throw Exception(QStringLiteral("não foi possível gravar %1 (a pasta permite gravação?).")
                            .arg(QDir::toNativeSeparators(m_pdf)));
}
