#pragma once
// Reads back a PDF file with poppler's command-line tools: its page count
// and the text of one page, and its document info.

#include <QProcess>
#include <QRegularExpression>
#include <QString>

inline int PdfPageCount(const QString& file)
{
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished();
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

inline QString PdfPageText(const QString& file, int page)
{
    QProcess text;
    text.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// One line of pdfinfo's answer ("Title", "Author", "Creator"...), trimmed.
inline QString PdfInfoField(const QString& file, const QString& field)
{
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished();
    const auto match = QRegularExpression("^" + field + R"(:\s*(.*)$)", QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}
