#pragma once
// A PDF a command writes in a scratch folder beside the file it stands for,
// finishes there (counted as printed, signed) and moves over that file in
// one step: whatever stops the command before, the file at the path stays
// as it was, and no half-made file is left under its name.

#include "data/scratch_folder.h"

#include <QString>

class PdfBeside {
public:
    // Raises Exception when the folder of `pdf` does not exist or no scratch
    // folder can be made in it.
    explicit PdfBeside(const QString& pdf);

    // Where the file is written meanwhile.
    const QString& Written() const { return m_written; }
    // Moves it to its place, over the file there if any.
    void PutInPlace() const;

private:
    static QString checkedFolder(const QString& pdf);

    QString m_pdf;
    ScratchFolder m_scratch;
    QString m_written;
};
