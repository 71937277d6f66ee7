/*
 * Wraps an OpenSSL digest context that is ready once constructed, takes pieces through Add and is
 * finished by a single Hex. Sha256OfFile runs a file through that sequence.
 */
#include "data/sha256_digest.h"

#include "platform/errors/errors.h"

#include <openssl/evp.h>

#include <QDir>
#include <QFile>

#include <new>

Sha256Digest::Sha256Digest() : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}

Sha256Digest::~Sha256Digest()
{
    EVP_MD_CTX_free(m_context);
}

void Sha256Digest::Add(const char* data, qint64 size)
{
    // Where the pieces are cut does not matter: "ab" then "c" gives the digest of "abc".
    EVP_DigestUpdate(m_context, data, size_t(size));
}

QString Sha256Digest::Hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context, digest, &length);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

QString Sha256OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("não foi possível ler %1.").arg(QDir::toNativeSeparators(path)));
    Sha256Digest digest;
    // One buffer of 1 MiB serves every read, so memory does not grow with the file.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        // A negative count is a read error, tested before the end of file so that a partly read
        // file gives no digest.
        if (got < 0)
            throw Exception(QStringLiteral("não foi possível ler %1.").arg(QDir::toNativeSeparators(path)));
        if (got == 0)
            return digest.Hex();
        digest.Add(piece.constData(), got);
    }
}
