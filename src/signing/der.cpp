/*
 * Wraps content in a DER tag and length, and encodes object identifiers through OpenSSL; nested
 * structures are made by passing one result as the content of the next.
 */
#include "der.h"

#include <openssl/asn1.h>
#include <openssl/objects.h>

QByteArray DerElement(unsigned char tag, const QByteArray& content)
{
    QByteArray element(1, char(tag));
    const qsizetype size = content.size();
    // Lengths under 128 take one byte. Longer ones take a count byte and then big-endian digits:
    // 300 becomes 82 01 2C.
    if (size < 0x80) {
        element.append(char(size));
    } else {
        QByteArray digits;
        for (qsizetype rest = size; rest > 0; rest >>= 8)
            digits.prepend(char(rest & 0xFF));
        element.append(char(0x80 | digits.size()));
        element.append(digits);
    }
    return element + content;
}

QByteArray DerObjectIdentifier(const QByteArray& dotted)
{
    // The 1 accepts only dotted numbers, so a name such as "sha256" gives an empty result.
    ASN1_OBJECT* object = OBJ_txt2obj(dotted.constData(), 1);
    if (!object)
        return {};
    unsigned char* encoded = nullptr;
    const int size = i2d_ASN1_OBJECT(object, &encoded);
    ASN1_OBJECT_free(object);
    if (size <= 0)
        return {};
    const QByteArray result(reinterpret_cast<const char*>(encoded), size);
    OPENSSL_free(encoded);
    return result;
}
