/*
 * Reads a DER policy document into memory and picks out the policy's identifier, its hash
 * algorithm and its hash. A small reader steps from element to element, each step checked against
 * the end of the enclosing one, and records where the contents lie without copying them. Only when
 * the expected shape is found are the values converted and the identifier compared with the
 * required arc.
 */
#include "policy_document.h"

#include "platform/errors/errors.h"

#include <openssl/asn1.h>
#include <openssl/objects.h>

#include <QDir>
#include <QFile>

namespace {

// One DER element: its tag and where its content lies.
struct Element {
    // The pointers refer into the buffer that was read and own nothing, so an element is valid
    // only while that buffer lives.
    int tag = -1;
    const unsigned char* content = nullptr;
    long length = 0;
    const unsigned char* begin = nullptr; // the element itself, tag included
    long size = 0;
};

// The element at `at`, before `end`; moves `at` past it.
bool readElement(const unsigned char*& at, const unsigned char* end, Element& element)
{
    if (at >= end)
        return false;
    element.begin = at;
    const unsigned char* p = at;
    int tag = 0;
    int xclass = 0;
    // The flag 0x80 marks a malformed header. The length is also compared with the bytes left, so
    // an element cannot reach past its parent.
    const int flags = ASN1_get_object(&p, &element.length, &tag, &xclass, end - at);
    if (flags & 0x80 || element.length > end - p)
        return false;
    // The class bits are kept in the tag, so a context-specific [4] reads as 0x84 and is not taken
    // for an OCTET STRING, which is 4.
    element.tag = tag | xclass;
    element.content = p;
    // Header plus content: for 06 03 55 1D 20 the header is 2 bytes and the content 3, so the size
    // is 5.
    element.size = long(p - at) + element.length;
    at = p + element.length;
    return true;
}

// Decodes from the element's beginning, since d2i needs the tag and length as well. OBJ_obj2txt
// returns the full length even when the text was cut, so a result of 128 or more is turned into
// empty, which the caller refuses.
QByteArray dottedOf(const Element& element)
{
    const unsigned char* p = element.begin;
    ASN1_OBJECT* object = d2i_ASN1_OBJECT(nullptr, &p, element.size);
    if (!object)
        return {};
    char text[128];
    const int size = OBJ_obj2txt(text, sizeof text, object, 1);
    ASN1_OBJECT_free(object);
    return size > 0 && size < int(sizeof text) ? QByteArray(text, size) : QByteArray();
}

// The first element inside a SEQUENCE.
bool firstInside(const Element& sequence, Element& first)
{
    const unsigned char* at = sequence.content;
    return sequence.tag == V_ASN1_SEQUENCE && readElement(at, sequence.content + sequence.length, first);
}

} // namespace

SignaturePolicy ReadPolicyDocument(const QString& file, const QByteArray& arc)
{
    const QString shown = QDir::toNativeSeparators(file);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o documento da política de assinatura %1: o arquivo não "
                                       "existe ou não pode ser aberto.")
                            .arg(shown));
    // An empty file passes this point and fails at the first element, ending in the "not a policy
    // document" message.
    const QByteArray der = in.readAll();
    const auto* at = reinterpret_cast<const unsigned char*>(der.constData());
    const unsigned char* end = at + der.size();

    Element policy, algorithm, info, hash, algorithmOid, policyOid;
    const unsigned char* inside = nullptr;
    bool read = readElement(at, end, policy) && policy.tag == V_ASN1_SEQUENCE;
    if (read) {
        inside = policy.content;
        const unsigned char* policyEnd = policy.content + policy.length;
        // Each read moves `inside` on to the next sibling, so these calls must keep the document's
        // order: algorithm, information, then the hash.
        read = readElement(inside, policyEnd, algorithm) && readElement(inside, policyEnd, info)
               && firstInside(algorithm, algorithmOid) && algorithmOid.tag == V_ASN1_OBJECT
               && firstInside(info, policyOid) && policyOid.tag == V_ASN1_OBJECT;
        // A document with the right shape but no hash gets its own message, since the hash is an
        // optional element and its absence does not make the file something else.
        if (read && !(readElement(inside, policyEnd, hash) && hash.tag == V_ASN1_OCTET_STRING))
            throw Exception(
                QStringLiteral("O documento da política %1 não traz o seu resumo (signPolicyHash).").arg(shown));
    }
    SignaturePolicy result;
    // Only the identifier, algorithm and hash are filled in; `uri` stays empty.
    if (read) {
        result.oid = dottedOf(policyOid);
        result.hashAlgorithm = dottedOf(algorithmOid);
        result.hash = QByteArray(reinterpret_cast<const char*>(hash.content), hash.length);
    }
    if (!read || result.oid.isEmpty() || result.hashAlgorithm.isEmpty())
        throw Exception(
            QStringLiteral("O arquivo %1 não é o documento de uma política de assinatura (DER).").arg(shown));
    // The added dot makes the match stop at a whole number: under the arc 2.16.76.1.7.1.11.1 the
    // identifier 2.16.76.1.7.1.11.1.3 passes, while 2.16.76.1.7.1.11.10 does not.
    if (result.oid != arc && !result.oid.startsWith(arc + '.'))
        throw Exception(QStringLiteral("O documento %1 é o da política %2, que não é uma política AD-RB do PAdES da "
                                       "ICP-Brasil (%3.*).")
                            .arg(shown, QString::fromLatin1(result.oid), QString::fromLatin1(arc)));
    return result;
}
