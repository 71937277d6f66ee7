#pragma once
// The signature area of the terms: the two signature lines of the page and,
// below each, the place a visible stamp of a digital signature takes (the
// signer, the certificate's issuer and the moment), where the page prints
// nothing; two more places below the second line for further signers. All
// in mm from the paper's top-left corner.

#include <QList>
#include <QRectF>
#include <QString>

#include <array>

inline constexpr double kSignatureLineLeft = 49.74;
inline constexpr double kSignatureLineWidth = 116.68;
inline constexpr std::array<double, 2> kSignatureLineTops = {158.75, 190.24};

// The places of the stamps, in the order signers take them.
QList<QRectF> TermStampPlaces();

// Whether a document's title (as the terms' PDF files carry it) is that of
// one of the terms, whose page has the signature area.
bool IsTermTitle(const QString& title);
