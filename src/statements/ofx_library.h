#pragma once
// libofx behind one call: an OFX text in, its transactions and accounts
// out. One call at a time in the process (the library keeps its switches
// in globals): a second caller waits for the first.

#include <QString>
#include <QStringList>

#include <vector>

struct OfxTransaction {
    QString account; // the library's id of the account: bank, branch and account number
    QString bankId;  // FITID
    QString name;
    QString memo;
    QString checkNumber;
    QString reference;
    double amount = 0; // the library's reading of TRNAMT, for a check of our own
    bool hasAmount = false;
};

struct OfxLibraryResult {
    std::vector<OfxTransaction> transactions; // in file order
    QStringList accounts;                     // every account the text names, in order, once each
    bool statement = false;                   // the text held a statement (a list of transactions)
};

// `text` is a whole OFX file whose header says UTF-8. Raises Exception
// (Portuguese) when the temporary copy cannot be written or the library's
// DTDs are missing.
OfxLibraryResult ReadWithLibofx(const QString& text);
