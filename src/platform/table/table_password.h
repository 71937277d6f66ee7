#pragma once
// The installation's table password, the key of every table file.
//
// It lives in ConfigFilePath("table-password") (platform/config), a file
// only its owner may read (mode 0600), created with the default value on
// first use. No other place in the program holds the password as a literal.
//
// The first line is the password new and rekeyed tables get; the lines
// after it are the earlier passwords, still tried when a table opens: one
// user may keep several installations (one per client company), and
// rekeying one of them must not lock the others out.

#include <QString>
#include <QStringList>

// The password: the file's first line. Creates the file when it is missing
// and narrows its mode to 0600 when it is wider. Raises EDatabaseError when
// the file cannot be read or written, or holds an empty password (an empty
// key would leave the tables unencrypted).
QString TablePasswordSetting();

// Every password of the file, the current one first.
QStringList TablePasswordsKnown();

// Whether the current password is still the default every installation
// starts with (and that anyone may know).
bool TablePasswordIsDefault();

// Makes `current` the current password, the earlier ones kept after it.
// Written atomically, mode 0600 before anything is in it. Raises EDatabaseError.
void SetTablePassword(const QString& current);

// Registers every password of the file with the session, whose passwords
// table files open with (keyed_open.h), the current one first, before the
// first table opens:
// the earlier ones open installations not rekeyed since. Raises
// EDatabaseError as TablePasswordsKnown does.
void RegisterTablePasswords();

// The file that holds it.
QString TablePasswordFilePath();
