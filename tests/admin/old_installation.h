#pragma once
// A folder holding the four Paradox tables of an earlier installation, as
// pxlib writes them, for the import tests. Its contents:
//
//   empresa.db    one company, accented names
//   Movtos.DB     entries 1, 5, 2, 6, 7, 8 (file order; 3 and 4 were
//                 deleted), 6 without a date, 7 with a damaged date, 8 with
//                 a damaged VrEntrada, and one entry without a number;
//                 protected with a table password
//   TabSenha.DB   kOldPasswords scrambled with kOldShift, protected
//   TabTotais.db  two rows of an old rebuild

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr int kOldShift = 7;

struct OldPassword {
    QByteArray bytes; // as the old program saw it: code page 1252
    QString typed;    // as the user types it
};

// The accepted passwords; the last one fills the old field's 11 characters.
QList<OldPassword> oldPasswords();

void writeOldInstallation(const QString& dir);
