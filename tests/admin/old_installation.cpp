/*
 * Writes the four Paradox tables the import tests start from, mixing sound rows with the cases an
 * import has to handle: text in code page 1252, an undated entry, damaged values and an entry
 * without a number. The password table is filled from oldPasswords(), scrambled first, so a test
 * can check logins against the same list. The totals and counts expected by the import tests are
 * worked out from these rows and change with them.
 */
#include "old_installation.h"

#include "paradox_writer.h"
#include "passwords/scramble_password.h"

#include <QDir>

QList<OldPassword> oldPasswords()
{
    // In code page 1252 the byte 0x80 is the euro sign, so bytes and typed spell the same
    // password.
    return {{"segredo", QStringLiteral("segredo")},
            {"A\xE7\xE3o\x80ok", QString::fromUtf8("Ação€ok")},
            {"abcdefghijk", QStringLiteral("abcdefghijk")}};
}

void writeOldInstallation(const QString& dir)
{
    const QDir d(dir);
    const WriterValue none;
    writeParadoxFile(d.filePath("empresa.db"), companyFields(),
                     {{QByteArray("Alvorenta Com\xE9rcio Ltda"), QByteArray("Rua S\xE3o Jo\xE3o, 12"),
                       QByteArray("Centro"), QByteArray("S\xE3o Paulo"), QByteArray("SP"), QByteArray("35.2.1234-5"),
                       QByteArray("12.345.678/0001-90"), QByteArray("123.456.789.110")}});
    // The length is given because the zero bytes would otherwise end the string after two bytes.
    const QByteArray notANumber("\xFF\xF8\0\0\0\0\0\0", 8); // stored bytes that decode to NaN
    // The balances follow date order, not file order: 1000, then 1000 - 12.34 = 987.66 for entry
    // 2, then 987.66 - 20.5 = 967.16 for entry 5.
    writeParadoxFile(d.filePath("Movtos.DB"), entriesFields(),
                     {
                         {qint64(1), QDate(2001, 1, 2), QByteArray("Saldo inicial"), none, 1000.0, none, 1000.0},
                         {qint64(5), QDate(2001, 1, 31),
                          QByteArray("\x93"
                                     "Caf\xE9\x94 \x80 5"),
                          none, 0.0, 20.5, 967.16},
                         {qint64(2), QDate(2001, 1, 3),
                          QByteArray("Lan\xE7"
                                     "amento n\xBA 2 \x96 p\xE3o"),
                          QByteArray("NF 12"), none, 12.34, 987.66},
                         {qint64(6), none, QByteArray("Sem data"), none, 5.0, none, none},
                         {qint64(7), qint64(-400), QByteArray("Data estragada"), none, 10.0, none, none},
                         {qint64(8), QDate(2001, 2, 1), QByteArray("Valor estragado"), none, notANumber, 1.5, none},
                         {none, QDate(2001, 2, 2), QByteArray("Sem n\xFAmero"), none, none, 100.0, none},
                     },
                     {"pombaxil", 1});
    QList<WriterRow> passwords;
    for (const OldPassword& p : oldPasswords())
        passwords.append({ScramblePassword(p.bytes, kOldShift)});
    writeParadoxFile(d.filePath("TabSenha.DB"), passwordFields(), passwords, {"pombaxil", 1});
    writeParadoxFile(d.filePath("TabTotais.db"), totalsFields(),
                     {{1.0, QDate(2001, 1, 2), QByteArray("Saldo inicial"), none, 1000.0, none, 1000.0},
                      {none, none, QByteArray("TOTAL"), none, 1000.0, none, none}});
}
