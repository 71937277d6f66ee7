/*
 * Opens a PKCS#12 file into a certificate, its private key and the certificates that came with
 * them, refusing at the first check that fails with a sentence for the user. Load drives it: the
 * file is decoded, the password tested, the contents decrypted, the typed password erased on
 * success and failure alike, and only then are the certificate, key and dates compared. The raw
 * pointers OpenSSL hands back pass to owning ones before any of those later refusals can be
 * raised.
 */
#include "signing_certificate.h"

#include "platform/errors/errors.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/provider.h>

#include <QDir>
#include <QFile>

#include <mutex>
#include <optional>

namespace {

// Many A1 certificates are still exported with the older PKCS#12 ciphers
// (RC2, 3DES), which OpenSSL 3 keeps in its legacy provider. Loading it
// means loading the default one by name as well.
void loadProviders()
{
    static std::once_flag once;
    // The returned handles are dropped, so what was loaded stays for the whole run. A provider
    // that fails to load raises nothing here: a file that needs its ciphers is refused later, when
    // Load parses it.
    std::call_once(once, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        ERR_clear_error();
    });
}

QString shown(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

// The common name of a certificate's subject or issuer; the whole name when
// it has none.
QString commonName(const X509_NAME* name)
{
    const int at = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    unsigned char* text = nullptr;
    int length = -1;
    // A failed conversion gives a negative length, the same as having no common name, so both
    // cases fall back to the whole name below.
    if (at >= 0)
        length = ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at)));
    if (length < 0) {
        char* whole = X509_NAME_oneline(name, nullptr, 0);
        const QString result = QString::fromUtf8(whole);
        OPENSSL_free(whole);
        return result;
    }
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
    OPENSSL_free(text);
    return result;
}

QDateTime timeOf(const ASN1_TIME* time)
{
    struct tm parts = {};
    if (ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January
    // 2025. An unreadable time has already returned an invalid QDateTime, which Load tests for.
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

QString dayText(const QDateTime& moment)
{
    // The user's own day, which can differ from the UTC one: 01:00 UTC on 10 March reads 09/03 at
    // three hours behind.
    return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

Pkcs12Ptr readPkcs12(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Não foi possível ler o certificado %1: o arquivo não existe ou não pode ser aberto.")
                .arg(shown(file)));
    const QByteArray bytes = in.readAll();
    // The BIO reads `bytes` in place without copying, so `bytes` has to outlive it; being declared
    // first, it is destroyed last.
    BioPtr bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
    Pkcs12Ptr p12(d2i_PKCS12_bio(bio.get(), nullptr));
    ERR_clear_error();
    if (!p12)
        throw Exception(
            QStringLiteral("O arquivo %1 não é um certificado digital PKCS#12 (um certificado A1, .p12 ou .pfx).")
                .arg(shown(file)));
    return p12;
}

// The password that opens the file: as typed, or, when nothing was typed,
// the absent password some tools write for an empty one; none when the
// file's check of its password refuses it.
std::optional<const char*> passwordThatOpens(PKCS12* p12, const QByteArray& typed)
{
    // The pointer returned points into `typed`, which must stay unchanged until the parse is over.
    // A null pointer is a valid answer here (the absent password), which is why refusal is
    // nullopt. A file without a password check accepts whatever was typed, and a wrong password
    // then shows only when the contents are parsed.
    if (!PKCS12_mac_present(p12) || PKCS12_verify_mac(p12, typed.constData(), int(typed.size())) == 1)
        return typed.constData();
    if (typed.isEmpty() && PKCS12_verify_mac(p12, nullptr, 0) == 1)
        return nullptr;
    return std::nullopt;
}

} // namespace

void WipeText(QString& text)
{
    // Filling a shared string would first copy it and overwrite only the copy, so the overwriting
    // needs `text` to be the sole owner of its characters: hence the password is moved into Load.
    if (text.isDetached())
        text.fill(QChar(0));
    text.clear();
}

SigningCertificate::SigningCertificate(X509Ptr certificate, KeyPtr key, X509StackPtr chain)
    : m_certificate(std::move(certificate)), m_key(std::move(key)), m_chain(std::move(chain))
{}

SigningCertificate SigningCertificate::Load(const QString& file, QString password, const QDateTime& now)
{
    loadProviders();
    QByteArray typed = password.toUtf8();
    WipeText(password);
    const auto wipe = [&typed] {
        OPENSSL_cleanse(typed.data(), size_t(typed.size()));
        typed.clear();
    };

    Pkcs12Ptr p12;
    // All three start null: PKCS12_parse creates the chain's stack itself when given a null one,
    // and a part the file lacks is recognised below by its null pointer.
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    try {
        p12 = readPkcs12(file);
        const std::optional<const char*> opening = passwordThatOpens(p12.get(), typed);
        if (!opening)
            throw Exception(QStringLiteral("A senha do certificado %1 não confere.").arg(shown(file)));
        const bool parsed = PKCS12_parse(p12.get(), *opening, &key, &certificate, &chain) == 1;
        ERR_clear_error();
        if (!parsed)
            throw Exception(
                QStringLiteral("Não foi possível abrir o conteúdo do certificado %1: a senha confere, mas o arquivo "
                               "usa uma cifra que este sistema não lê ou está danificado.")
                    .arg(shown(file)));
    } catch (...) {
        wipe();
        throw;
    }
    wipe();

    KeyPtr ownedKey(key);
    // A file with no further certificates leaves `chain` null; an empty stack takes its place,
    // which keeps m_chain never null.
    X509StackPtr ownedChain(chain ? chain : sk_X509_new_null());
    // Without a key nothing ties the signer's certificate to it: it comes
    // among the others, and is the one that is no authority's.
    if (!certificate)
        for (int i = 0; i < sk_X509_num(ownedChain.get()) && !certificate; ++i)
            if (X509_check_ca(sk_X509_value(ownedChain.get(), i)) == 0)
                certificate = sk_X509_delete(ownedChain.get(), i);
    X509Ptr ownedCertificate(certificate);
    if (!ownedCertificate)
        throw Exception(QStringLiteral("O arquivo %1 não traz nenhum certificado.").arg(shown(file)));
    const QString name = commonName(X509_get_subject_name(certificate));
    if (!ownedKey)
        throw Exception(
            QStringLiteral("O arquivo %1 traz o certificado de %2, mas não a sua chave privada: sem ela não "
                           "se assina. Exporte o certificado com a chave privada.")
                .arg(shown(file), name));
    // `certificate` and `key` are still usable here: the owning pointers hold the same objects
    // until the return moves them out.
    if (X509_check_private_key(certificate, key) != 1) {
        ERR_clear_error();
        throw Exception(
            QStringLiteral("A chave privada do arquivo %1 não é a do certificado de %2.").arg(shown(file), name));
    }
    const QDateTime notBefore = timeOf(X509_get0_notBefore(certificate));
    const QDateTime notAfter = timeOf(X509_get0_notAfter(certificate));
    // Both limits belong to the validity: a `now` equal to notAfter or notBefore passes. A date
    // that could not be read is not compared.
    if (notAfter.isValid() && now > notAfter)
        throw Exception(QStringLiteral("O certificado de %1 (%2) venceu em %3: uma assinatura feita com ele não vale.")
                            .arg(name, shown(file), dayText(notAfter)));
    if (notBefore.isValid() && now < notBefore)
        throw Exception(QStringLiteral("O certificado de %1 (%2) só vale a partir de %3.")
                            .arg(name, shown(file), dayText(notBefore)));
    return SigningCertificate(std::move(ownedCertificate), std::move(ownedKey), std::move(ownedChain));
}

QString SigningCertificate::SignerName() const
{
    return commonName(X509_get_subject_name(m_certificate.get()));
}

QString SigningCertificate::IssuerName() const
{
    return commonName(X509_get_issuer_name(m_certificate.get()));
}
