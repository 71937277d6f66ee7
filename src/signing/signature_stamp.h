#pragma once
// The visible stamp of a signature, drawn by Qt's PDF writer as a page of
// its own size: a thin frame and three lines, "Assinado digitalmente por"
// the signer, "Certificado emitido por" the issuer, and the moment. The page
// is made for PDF/A-1b, as the books are: its font embedded, nothing
// transparent. It becomes the appearance of the signature's widget.
//
// User-interface thread only (Qt's fonts).

#include <QByteArray>
#include <QDateTime>
#include <QSizeF>
#include <QString>

struct StampText {
    QString signer;
    QString issuer;
    QDateTime moment;
};

// `size` in mm.
QByteArray StampPdf(const StampText& text, const QSizeF& size);
