#pragma once
// A signer's certificate with its private key, read from a PKCS#12 file (an
// A1 certificate, .p12 or .pfx), and the certificates of its chain that the
// file carries. Reading it is where the user learns what is wrong with the
// file: each refusal is a Portuguese sentence naming the file.

#include "openssl_ptr.h"

#include <QDateTime>
#include <QString>

class SigningCertificate {
public:
    // Reads `file` with `password`, which is wiped once used (the caller
    // moves it in). Raises Exception when the file cannot be read, is not
    // PKCS#12, the password is wrong, the file has no private key (or not
    // the certificate's), or the certificate is not valid at `now`.
    static SigningCertificate Load(const QString& file, QString password,
                                   const QDateTime& now = QDateTime::currentDateTimeUtc());

    X509* Certificate() const { return m_certificate.get(); }
    EVP_PKEY* Key() const { return m_key.get(); }
    STACK_OF(X509) * Chain() const { return m_chain.get(); }
    // The subject's and the issuer's common names, as a stamp shows them.
    QString SignerName() const;
    QString IssuerName() const;

private:
    SigningCertificate(X509Ptr certificate, KeyPtr key, X509StackPtr chain);

    X509Ptr m_certificate;
    KeyPtr m_key;
    X509StackPtr m_chain; // may be empty, never null
};

// Overwrites the characters of `text` where they lie, then empties it: a
// password typed into the program does not stay in memory after use.
void WipeText(QString& text);
