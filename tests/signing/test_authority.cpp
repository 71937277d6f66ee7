/*
 * Makes RSA keys and X.509 certificates with OpenSSL and packs them into PKCS#12 files. The
 * constructor creates a self-signed root, whose key and certificate live as long as the object. A
 * signer then gets a new key and a certificate signed by that root, and the file written carries
 * the root along as its chain. One routine builds both kinds of certificate; a null issuer is what
 * makes it a root.
 */
#include "test_authority.h"

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

constexpr long kDay = 24 * 3600;

EVP_PKEY* newKey()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key)
        throw std::runtime_error("no RSA key");
    return key;
}

void addName(X509_NAME* name, const QString& commonName)
{
    X509_NAME_add_entry_by_txt(name, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Testes"), -1, -1, 0);
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1,
                               -1, 0);
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The "hash" key identifier is computed from the public key of the certificate in this
    // context, so the key must be set before that extension is added.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

X509* newCertificate(EVP_PKEY* key, const QString& name, X509* issuer, EVP_PKEY* issuerKey, long from, long to,
                     long serial)
{
    X509* certificate = X509_new();
    // The field counts from zero: 2 means version 3, the one that has extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), from);
    X509_gmtime_adj(X509_getm_notAfter(certificate), to);
    X509_set_pubkey(certificate, key);
    addName(X509_get_subject_name(certificate), name);
    // A root is its own issuer, so its subject name must be filled in before it is copied here.
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : X509_get_subject_name(certificate));
    X509* signer = issuer ? issuer : certificate;
    if (issuer) {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, signer, NID_key_usage, "critical,digitalSignature,nonRepudiation");
    } else {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    // Signed last, since the signature covers the fields and extensions set above.
    X509_sign(certificate, issuerKey, EVP_sha256());
    return certificate;
}

} // namespace

struct TestAuthority::Keys {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    ~Keys()
    {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

TestAuthority::TestAuthority(QString folder, const QString& name)
    : m_folder(std::move(folder)), m_name(name), m_keys(std::make_unique<Keys>())
{
    // The older ciphers live in OpenSSL's legacy provider.
    OSSL_PROVIDER_load(nullptr, "legacy");
    // Loading a provider by hand stops OpenSSL from loading the default one by itself, so it is
    // loaded here too.
    OSSL_PROVIDER_load(nullptr, "default");
    m_keys->key = newKey();
    m_keys->certificate = newCertificate(m_keys->key, name, nullptr, m_keys->key, -kDay, 3650 * kDay, 1);
}

TestAuthority::~TestAuthority() = default;

QString TestAuthority::Signer(const QString& name, const QString& password, Validity validity, Contents contents,
                              Cipher cipher) const
{
    // Shared by all authorities in the process and raised before use: the first file is
    // signer-101.p12, and a second signer of the same name does not overwrite the first.
    static long serial = 100;
    EVP_PKEY* key = newKey();
    // In days from now, Current runs from -1 to 365, NotYet from 30 to 365 and Expired from -400
    // to -1.
    const long from = validity == Validity::NotYet ? 30 * kDay : validity == Validity::Expired ? -400 * kDay : -kDay;
    const long to = validity == Validity::Expired ? -kDay : 365 * kDay;
    X509* certificate = newCertificate(key, name, m_keys->certificate, m_keys->key, from, to, ++serial);
    STACK_OF(X509)* chain = sk_X509_new_null();
    sk_X509_push(chain, m_keys->certificate);
    const QByteArray secret = password.toUtf8();
    const QByteArray friendly = name.toUtf8();
    const bool legacy = cipher == Cipher::Legacy;
    // A null key leaves a file with certificates only; a cipher of 0 takes OpenSSL's own default.
    PKCS12* p12 = PKCS12_create(secret.constData(), friendly.constData(), contents == Contents::WithKey ? key : nullptr,
                                certificate, chain, legacy ? NID_pbe_WithSHA1And3_Key_TripleDES_CBC : 0,
                                legacy ? NID_pbe_WithSHA1And40BitRC2_CBC : 0, 0, 0, 0);
    // Frees the stack alone: the authority's certificate in it still belongs to `m_keys`.
    sk_X509_free(chain);
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (!p12)
        throw std::runtime_error("no PKCS#12");
    unsigned char* der = nullptr;
    const int size = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    const QString path = QDir(m_folder).filePath(QString("signer-%1.p12").arg(serial));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    return path;
}
