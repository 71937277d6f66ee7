#pragma once
// What the signature tests share: a small PDF to sign, pdfsig's report on a
// file, the signed attributes of a file's last signature, and a byte of a
// file changed in place.

#include <QByteArray>
#include <QString>
#include <QStringList>

// A one-page PDF/A-1b file as Qt's PDF writer makes it, with a line of text
// at the top of the page.
void WriteSmallPdf(const QString& path);
// pdfsig's report on `file`.
QString Pdfsig(const QString& file);
// The object identifiers (dotted) of the signed attributes of the last
// signature's CMS in `file`.
QStringList LastSignedAttributes(const QString& file);
// Replaces the first `from` in the file with `to`, of the same length.
bool ChangeBytes(const QString& file, const QByteArray& from, const QByteArray& to);
QByteArray FileBytes(const QString& file);
// A signature policy's document of the tests' own, written at `path`: DER,
// SHA-256, the policy `oid`, and `hash` as its signPolicyHash (none when
// empty).
void WritePolicyDocument(const QString& path, const QByteArray& oid, const QByteArray& hash);
// The DER of the last signature's CMS in `file`.
QByteArray LastCms(const QString& file);
