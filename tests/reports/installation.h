#pragma once
// A folder with the four table files of an installation, the alias the data
// module names pointing at it, and the data module made on it; with helpers
// to fill the company row and the entries.

#include <QDate>
#include <QString>
#include <QTemporaryDir>

class Installation {
public:
    Installation();
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // Appends and posts an entry; VrSaldo as given (the stored balance).
    void addEntry(const QString& date, const QString& history, double in, double out, double balance);
    // Stores the company row.
    void setCompany(const QStringList& values); // Nome, Endereco, Bairro, Cidade, UF, Registrojc, CGC, IEst

private:
    QTemporaryDir m_folder;
};
