#include "passwords/password_hash.h"

#include <sodium.h>

#include <QByteArray>
#include <algorithm>
#include <stdexcept>

namespace {

// sodium_init is safe to call more than once and from several threads; it
// returns 1 when the library was already initialised.
void ensureSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString HashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& typed, const QString& storedHash)
{
    ensureSodium();
    const QByteArray stored = storedHash.toLatin1();
    // The library reads a NUL-terminated string of at most STRBYTES - 1
    // characters; anything longer or containing a NUL is not one of ours.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES || stored.contains('\0')
        || storedHash != QString::fromLatin1(stored))
        return false;
    char hash[crypto_pwhash_STRBYTES] = {};
    std::copy(stored.cbegin(), stored.cend(), hash);
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}
