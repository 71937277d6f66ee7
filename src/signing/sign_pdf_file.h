#pragma once
// Signing a PDF file where it lies: the signature is appended to the file
// as an incremental update (signature_update.h) whose CMS signs the digest
// of every byte of the new file but its /Contents (cms_signature.h). The
// signed file is written beside the original under a temporary name,
// synced to the disk and then renamed over it in one step: whatever goes
// wrong (a refusal, a full disk, the program killed), the file stays as it
// was, with its earlier signatures.

#include "signature_policy.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class SigningCertificate;

struct SignatureRequest {
    std::optional<SignaturePolicy> policy;
    // A visible stamp with the signer's name, the certificate's issuer and
    // the moment, in the first of these places (mm from the first page's
    // top-left corner) that is free; empty for an invisible signature.
    QList<QRectF> stampPlaces;
};

// Gives the new signature field's name. Raises Exception, naming the file,
// on a file that cannot be signed or a write that failed.
QString SignPdfFile(const QString& file, const SigningCertificate& signer, const SignatureRequest& request);
