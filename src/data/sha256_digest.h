#pragma once
// The SHA-256 of bytes given a piece at a time (OpenSSL's, which uses the
// processor's own instructions), for the files of a backup hashed as they
// are written or read.

#include <QString>

#include <memory>

struct evp_md_ctx_st;

class Sha256Digest {
public:
    Sha256Digest();
    ~Sha256Digest();
    Sha256Digest(const Sha256Digest&) = delete;
    Sha256Digest& operator=(const Sha256Digest&) = delete;

    void Add(const char* data, qint64 size);
    // The digest of everything added, in lower-case hexadecimal; nothing may be added after.
    QString Hex();

private:
    evp_md_ctx_st* m_context;
};

// The SHA-256 of the file at `path`; raises Exception when it cannot be read.
QString Sha256OfFile(const QString& path);
