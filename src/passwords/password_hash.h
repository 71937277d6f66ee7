#pragma once
// Login passwords are kept as Argon2id hashes (libsodium's crypto_pwhash_str
// format, salt and cost parameters included), never as recoverable text.
// The whole typed text counts, encoded as UTF-8, whatever its length.

#include <QString>

// Hashes a password with a fresh random salt at libsodium's interactive
// limits. Throws std::runtime_error only when the library cannot run at all
// (initialisation failure or no memory for the hash).
QString HashPassword(const QString& password);

// True when the typed text is the password behind storedHash. A stored value
// that is not a valid hash never verifies.
bool VerifyPassword(const QString& typed, const QString& storedHash);
