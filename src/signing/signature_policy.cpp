/*
 * Builds the DER value of the policy attribute from the inside out, each nested call supplying the
 * content of the element around it.
 */
#include "signature_policy.h"

#include "der.h"

namespace {

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kOctetString = 0x04;
constexpr unsigned char kIa5String = 0x16;
// id-spq-ets-uri: the qualifier that holds the policy document's address.
constexpr char kPolicyUriQualifier[] = "1.2.840.113549.1.9.16.5.1";

} // namespace

QByteArray SignaturePolicyIdentifier(const SignaturePolicy& policy)
{
    // The algorithm identifier is a SEQUENCE holding only the object identifier, with no
    // parameters; it sits beside the hash in an outer SEQUENCE.
    const QByteArray hash = DerElement(kSequence, DerElement(kSequence, DerObjectIdentifier(policy.hashAlgorithm))
                                                      + DerElement(kOctetString, policy.hash));
    QByteArray content = DerObjectIdentifier(policy.oid) + hash;
    // The qualifiers are optional, so an empty address leaves the whole list out. The two
    // SEQUENCEs are the list and its single entry.
    if (!policy.uri.isEmpty())
        content += DerElement(kSequence, DerElement(kSequence, DerObjectIdentifier(kPolicyUriQualifier)
                                                                   + DerElement(kIa5String, policy.uri.toLatin1())));
    return DerElement(kSequence, content);
}
