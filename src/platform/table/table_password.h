#pragma once
// The installation's table password, the key of every table file.
//
// It lives in <GenericConfigLocation>/livrocaixa/table-password, a file only
// its owner may read (mode 0600), created with the default value on first
// use. No other place in the program holds the password as a literal.

#include <QString>

// The password: the file's first line. Creates the file when it is missing
// and narrows its mode to 0600 when it is wider. Raises EDatabaseError when
// the file cannot be read or written, or holds an empty password (an empty
// key would leave the tables unencrypted).
QString TablePasswordSetting();

// The file that holds it.
QString TablePasswordFilePath();
