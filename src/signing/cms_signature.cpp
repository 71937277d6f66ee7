/*
 * Assembles a detached CMS around a digest that the caller has already computed. A partial CMS
 * receives the signer, the chain and the signed attributes; the attributes are then sorted, their
 * SET is signed with the signer's key, and the raw value is stored in the signer info before the
 * whole is encoded. The order matters: the signature covers the exact bytes the sort returns, so
 * an attribute added or changed afterwards would invalidate it. OpenSSL failures here end in one
 * exception, and a separate estimate lets a caller reserve space before anything is signed.
 */
#include "cms_signature.h"

#include "der.h"
#include "signature_policy.h"
#include "signing_certificate.h"

#include "platform/errors/errors.h"

#include <openssl/err.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Empties OpenSSL's per-thread error queue before throwing, so a later OpenSSL call is not blamed
// for this failure.
void require(bool done)
{
    if (!done) {
        ERR_clear_error();
        throw Exception(QStringLiteral("O OpenSSL não conseguiu montar a assinatura com este certificado."));
    }
}

QByteArray derOf(const X509_ATTRIBUTE* attribute)
{
    // Starting from a null pointer makes i2d allocate the buffer itself, which is why it is copied
    // and then released with OPENSSL_free.
    unsigned char* encoded = nullptr;
    const int size = i2d_X509_ATTRIBUTE(attribute, &encoded);
    require(size > 0);
    QByteArray result(reinterpret_cast<const char*>(encoded), size);
    OPENSSL_free(encoded);
    return result;
}

// Puts the signed attributes in DER order (a SET OF sorted by encoding) and
// gives the SET as it is signed. Written back in that order, they are
// encoded in the CMS byte for byte as signed, whatever order the encoder
// keeps.
QByteArray sortSignedAttributes(CMS_SignerInfo* signer)
{
    struct Attribute {
        QByteArray der;
        X509_ATTRIBUTE* attribute;
    };
    std::vector<Attribute> attributes;
    // Deleting index 0 until none is left empties the signer info. Each deleted attribute now
    // belongs to this function, which must free it.
    while (CMS_signed_get_attr_count(signer) > 0) {
        X509_ATTRIBUTE* attribute = CMS_signed_delete_attr(signer, 0);
        attributes.push_back({derOf(attribute), attribute});
    }
    // Compares the common prefix first, and on a tie the shorter goes first. The length byte
    // follows the tag, so an attribute starting 30 18 sorts before one starting 30 2F.
    std::sort(attributes.begin(), attributes.end(), [](const Attribute& a, const Attribute& b) {
        const int common = memcmp(a.der.constData(), b.der.constData(), size_t(std::min(a.der.size(), b.der.size())));
        return common != 0 ? common < 0 : a.der.size() < b.der.size();
    });
    QByteArray set;
    bool added = true;
    // The signer info stores its own copy, so the original is freed on each turn. A failed add is
    // only remembered here and raised after the loop, so that the remaining attributes are still
    // freed.
    for (const Attribute& attribute : attributes) {
        set += attribute.der;
        added = added && CMS_signed_add1_attr(signer, attribute.attribute) == 1;
        X509_ATTRIBUTE_free(attribute.attribute);
    }
    require(added);
    // CMS stores these attributes under an implicit [0] tag but has them signed under the SET OF
    // tag, so the tag is put on here.
    return DerElement(0x31, set); // SET OF
}

QByteArray sign(EVP_PKEY* key, const QByteArray& data)
{
    MdContextPtr context(EVP_MD_CTX_new());
    require(context && EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1);
    size_t size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // With no output buffer this call gives only the largest size the signature can have.
    require(EVP_DigestSign(context.get(), nullptr, &size, bytes, size_t(data.size())) == 1);
    QByteArray signature(qsizetype(size), '\0');
    require(EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, bytes,
                           size_t(data.size()))
            == 1);
    // The second call sets the real size. An ECDSA signature can be shorter than the maximum, and
    // the leftover zero bytes must not stay in it.
    signature.truncate(qsizetype(size));
    return signature;
}

// With no output pointer i2d writes nothing and just returns the encoded length.
int certificateSize(X509* certificate)
{
    return i2d_X509(certificate, nullptr);
}

} // namespace

QByteArray DetachedCmsSignature(const SigningCertificate& signer, const QByteArray& digest,
                                const SignaturePolicy* policy)
{
    // Built partial and signed here: OpenSSL's own signing of the
    // attributes would add a signing-time attribute.
    CmsPtr cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, CMS_PARTIAL | CMS_DETACHED | CMS_BINARY));
    require(cms != nullptr);
    // CMS_CADES makes OpenSSL add the signing-certificate-v2 attribute, so it is not added below;
    // CMS_NOSMIMECAP keeps the S/MIME capabilities out. The signer info belongs to the CMS and is
    // not freed here.
    CMS_SignerInfo* info = CMS_add1_signer(cms.get(), signer.Certificate(), signer.Key(), EVP_sha256(),
                                           CMS_PARTIAL | CMS_NOSMIMECAP | CMS_CADES | CMS_BINARY);
    require(info != nullptr);
    // A null chain counts as -1, so the loop then adds nothing.
    for (int i = 0; i < sk_X509_num(signer.Chain()); ++i)
        require(CMS_add1_cert(cms.get(), sk_X509_value(signer.Chain(), i)) == 1);

    // The length -1 tells OpenSSL that the value is an object and not raw bytes.
    require(CMS_signed_add1_attr_by_NID(info, NID_pkcs9_contentType, V_ASN1_OBJECT, OBJ_nid2obj(NID_pkcs7_data), -1)
            == 1);
    // The digest goes in as it is; nothing here hashes it again.
    require(CMS_signed_add1_attr_by_NID(info, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, digest.constData(),
                                        int(digest.size()))
            == 1);
    if (policy) {
        // The identifier is already a complete DER SEQUENCE, tag and length included, as
        // V_ASN1_SEQUENCE expects.
        const QByteArray identifier = SignaturePolicyIdentifier(*policy);
        require(CMS_signed_add1_attr_by_NID(info, NID_id_smime_aa_ets_sigPolicyId, V_ASN1_SEQUENCE,
                                            identifier.constData(), int(identifier.size()))
                == 1);
    }
    // Has to follow the last attribute added, since the sort fixes the bytes that are signed.
    const QByteArray signature = sign(signer.Key(), sortSignedAttributes(info));
    require(ASN1_STRING_set(CMS_SignerInfo_get0_signature(info), signature.constData(), int(signature.size())) == 1);

    unsigned char* encoded = nullptr;
    const int size = i2d_CMS_ContentInfo(cms.get(), &encoded);
    require(size > 0);
    const QByteArray result(reinterpret_cast<const char*>(encoded), size);
    OPENSSL_free(encoded);
    return result;
}

// Counts binary bytes; hex in the PDF takes twice as many. A 2000-byte certificate, a 256-byte RSA
// signature and chain certificates of 1500 and 1800 bytes give 2000 + 256 + 4096 + 1500 + 1800 =
// 9652.
qsizetype CmsSignatureRoom(const SigningCertificate& signer)
{
    // The certificates, the signature value, and room for the structure,
    // the attributes and a policy.
    qsizetype room = certificateSize(signer.Certificate()) + EVP_PKEY_get_size(signer.Key()) + 4096;
    for (int i = 0; i < sk_X509_num(signer.Chain()); ++i)
        room += certificateSize(sk_X509_value(signer.Chain(), i));
    return room;
}
