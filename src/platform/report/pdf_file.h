#pragma once
// A PDF file being written: the bytes go to a QSaveFile, so that the file
// appears under its name, whole, only when Commit succeeds; until then an
// earlier file of that name stays as it was, and a Discard (or a crash)
// leaves nothing behind.
//
// The PDF writer fills in the title and creator of the document's info but
// has no author, nor any entry of a report's own. Commit therefore closes
// the file with an update of the document info (a PDF incremental update:
// the info object written again, an xref section for it and a trailer
// pointing back to the writer's own, with the file's identifier), which
// every reader applies. The info is the one the XMP packet of a PDF/A file
// repeats (pdf_metadata.h), so the two agree.

#include "platform/report/pdf_metadata.h"

#include <QIODevice>
#include <QSaveFile>
#include <QString>

class PdfFile final : public QIODevice {
public:
    explicit PdfFile(const QString& fileName);
    ~PdfFile() override;

    // Opens the file for writing; false with ErrorText() when it cannot.
    bool Begin();
    // Appends the document info and puts the file in place; false with
    // ErrorText() when the file could not be written whole.
    bool Commit(const PdfMetadata& metadata);
    // Drops what was written.
    void Discard();
    // What went wrong, in Portuguese, naming the file.
    QString ErrorText() const { return m_error; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString failure(const QString& reason) const;
    // The failure of a write, from the operating system's error number.
    QString systemFailure(int error) const;

    QSaveFile m_file;
    QByteArray m_tail; // the last bytes written: the writer's trailer
    qint64 m_size = 0; // bytes written so far
    QString m_error;
};
