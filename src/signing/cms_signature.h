#pragma once
// The CMS of a PAdES baseline signature (ETSI.CAdES.detached): SignedData
// without its content, signed with SHA-256 over these signed attributes
// only: content-type, message-digest (the digest of the PDF's byte range),
// signing-certificate-v2 and, when one is given, signature-policy-identifier.
// No signing-time attribute: a PAdES signature states its time in the
// signature dictionary (/M). The signer's certificate and the chain its file
// carries go into the CMS, so that a reader can build the path to its root.

#include <QByteArray>

class SigningCertificate;
struct SignaturePolicy;

// `digest` is the SHA-256 of the signed bytes. Raises Exception when OpenSSL
// refuses (a key it cannot sign with).
QByteArray DetachedCmsSignature(const SigningCertificate& signer, const QByteArray& digest,
                                const SignaturePolicy* policy);

// An upper bound of the size of the CMS DetachedCmsSignature makes with
// `signer`, for the room a PDF reserves for it before the digest is known.
qsizetype CmsSignatureRoom(const SigningCertificate& signer);
