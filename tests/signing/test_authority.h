#pragma once
// A certificate authority of the tests' own and the PKCS#12 files of its
// signers, made with OpenSSL in a folder of the test: never a real person's
// certificate. Each file holds a made-up signer's certificate, issued by the
// authority, with its key and the authority's certificate, as an A1
// certificate is exported.

#include <QDateTime>
#include <QString>

#include <memory>

class TestAuthority {
public:
    enum class Validity { Current, Expired, NotYet };
    enum class Contents { WithKey, WithoutKey };
    enum class Cipher { Current, Legacy }; // Legacy: RC2 and 3DES, as older exports
    explicit TestAuthority(QString folder, const QString& name = QStringLiteral("AC Teste do Livro Caixa"));
    ~TestAuthority();

    // The PKCS#12 file of a signer named `name`, protected by `password`.
    QString Signer(const QString& name, const QString& password, Validity validity = Validity::Current,
                   Contents contents = Contents::WithKey, Cipher cipher = Cipher::Current) const;
    const QString& Name() const { return m_name; }

private:
    struct Keys;
    QString m_folder;
    QString m_name;
    std::unique_ptr<Keys> m_keys;
};
