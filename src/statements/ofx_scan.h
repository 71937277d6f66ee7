#pragma once
// A first pass over an OFX file's text, beside what libofx reads from it:
// where each transaction (<STMTTRN>) stands, on which line, and its posting
// date and amount as written, which the library hands over only as a
// binary fraction and a moment shifted by the time zone. It also tells
// whether the file is whole (a truncated download lacks its </OFX>) and
// rewrites the header so that the library reads the text as the UTF-8 it
// is given.

#include <QString>
#include <QStringView>

#include <vector>

// One transaction of the file.
struct OfxScannedLine {
    qsizetype begin = 0; // where its <STMTTRN> starts in the text
    qsizetype end = 0;   // just after its </STMTTRN>
    int line = 0;        // the line of its <STMTTRN>, from 1
    QString posted;      // the DTPOSTED text; empty when missing
    QString amount;      // the TRNAMT text; empty when missing
};

struct OfxScan {
    bool xml = false; // OFX 2.x
    // The header as the library is to read it: the text before the first
    // transaction, with the encoding said to be UTF-8.
    QString head;
    QString tail; // the text after the last transaction
    std::vector<OfxScannedLine> lines;
    // Whether the transactions follow one another in one list, nothing but
    // blanks between them: then any run of them, between the head and the
    // tail, is an OFX file of its own.
    bool oneList = true;
    // Where the file proves incomplete: a transaction that never ends, or no
    // </OFX> at the end; 0 when it is whole. The line, from 1.
    int truncatedAt = 0;
};

// Whether the text is an OFX file (the SGML header "OFXHEADER:", an XML
// "<?OFX" processing instruction, or an <OFX> element near its start).
bool LooksLikeOfx(QStringView text);

OfxScan ScanOfx(const QString& text);
