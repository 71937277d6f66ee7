#include "reports/term_signature_area.h"

namespace {

constexpr double kBelowLine = 1.5;    // from a signature line to its stamp
constexpr double kStampHeight = 13.0; // three lines of 8 pt and the frame
// The places below the second line keep the lines' spacing; the last ends
// above the bottom margin (269.4 mm).
constexpr int kPlaces = 4;

} // namespace

QList<QRectF> TermStampPlaces()
{
    const double spacing = kSignatureLineTops[1] - kSignatureLineTops[0];
    QList<QRectF> places;
    for (int i = 0; i < kPlaces; ++i)
        places.append(QRectF(kSignatureLineLeft, kSignatureLineTops[0] + i * spacing + kBelowLine, kSignatureLineWidth,
                             kStampHeight));
    return places;
}

bool IsTermTitle(const QString& title)
{
    // The terms' documents are titled by the terms' own titles, then the company.
    return title.startsWith(QLatin1String("Termo de Abertura"))
           || title.startsWith(QLatin1String("Termo de Encerramento"));
}
