#pragma once
// The incremental update that adds one signature to a PDF file: appended to
// the file as it is, it leaves every byte before it, and so every earlier
// signature, untouched. It holds the signature dictionary (/Type /Sig,
// ETSI.CAdES.detached, the moment in /M, a /ByteRange and a /Contents of
// zeros to be filled once the file's digest is known), the signature field
// merged with its widget on the first page (invisible, or a visible stamp),
// the widget's appearance, the form (/AcroForm with /SigFlags 3) with the
// new field beside the earlier ones, the catalogue and the page written
// again to point at them, a classic xref section for those objects and a
// trailer chained to the file's last one (/Prev), with its /ID kept.
//
// The file is read with qpdf. A file it cannot safely update is refused
// with a Portuguese sentence: not a PDF, damaged, encrypted, with
// cross-reference streams (the PDF/A-1 files the program writes have
// classic tables), or certified against any change.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>

struct SignatureFields {
    QString signerName;     // the signature's /Name
    QDateTime moment;       // its /M
    qsizetype contentsRoom; // bytes reserved for the CMS
    // A visible stamp: a one-page PDF of the stamp's size whose page becomes
    // the widget's appearance, and the places it may take on the first
    // page, in mm from the page's top-left corner: the first one no earlier
    // annotation overlaps. Without it the signature is invisible.
    QByteArray stampPdf;
    QList<QRectF> stampPlaces;
};

struct SignatureUpdate {
    qint64 fileSize = 0;        // the update starts at this offset of the file
    QByteArray bytes;           // the update, /ByteRange filled, /Contents zeros
    qsizetype contentsAt = 0;   // in `bytes`: the '<' of /Contents
    qsizetype contentsSize = 0; // its length with both brackets
    QString fieldName;          // the new signature field's name
};

// Raises Exception, naming `file`, when it cannot be updated.
SignatureUpdate ComposeSignatureUpdate(const QString& file, const SignatureFields& fields);
