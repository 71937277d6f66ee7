#pragma once
// A signature policy a signature declares it follows (the CAdES
// signature-policy-identifier attribute): the policy's object identifier,
// the hash of its document with the hash's algorithm, and where the document
// is published.

#include <QByteArray>
#include <QString>

struct SignaturePolicy {
    QByteArray oid;           // dotted: "2.16.76.1.7.1.11.1.3"
    QByteArray hashAlgorithm; // dotted, the algorithm of `hash`
    QByteArray hash;          // the document's hash, as bytes
    QString uri;              // the document's address, declared as the policy's qualifier
};

// The attribute's value, DER: SignaturePolicyId ::= SEQUENCE { sigPolicyId,
// sigPolicyHash, sigPolicyQualifiers with the URI }.
QByteArray SignaturePolicyIdentifier(const SignaturePolicy& policy);
