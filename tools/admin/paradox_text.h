#pragma once
// Decodes the texts of a Paradox table (data and field names) from the
// table's 8-bit code page into Unicode.
//
// The library's own recoding is not used: it converts into a buffer only one
// byte longer than the field, so a text with several accented letters fails
// or is cut in the middle of a character. A code page the header leaves at 0
// is taken as Windows Latin-1 (1252), the code page of the program's tables;
// so is one the system cannot convert. A byte that the code page leaves
// undefined (0x81 in 1252) becomes the character with the same number, as
// Windows does.

#include <QByteArray>
#include <QString>

class ParadoxTextCodec {
public:
    explicit ParadoxTextCodec(int codePage);
    ~ParadoxTextCodec();
    ParadoxTextCodec(const ParadoxTextCodec&) = delete;
    ParadoxTextCodec& operator=(const ParadoxTextCodec&) = delete;

    int codePage() const { return m_codePage; }
    QString decode(const QByteArray& bytes) const;

private:
    int m_codePage;    // the code page actually used
    void* m_converter; // iconv_t, kept opaque so callers need no <iconv.h>
};
