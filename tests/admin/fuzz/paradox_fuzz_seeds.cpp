// Writes the seed tables of the reader's fuzz run into the folder given as
// the only argument: the entries table plain, protected and over several
// blocks, and the password table.

#include "../paradox_writer.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(dir.path());
    QList<WriterRow> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({qint64(i + 1), QDate(2001, 1, 1).addDays(i),
                     QByteArray("Lan\xE7"
                                "amento"),
                     QByteArray("NF"), i % 2 ? WriterValue(10.5) : WriterValue(), 0.25, double(i)});
    writeParadoxFile(dir.filePath("Movtos.DB"), entriesFields(), rows.mid(0, 3), {{}, 1});
    writeParadoxFile(dir.filePath("MovtosSenha.DB"), entriesFields(), rows.mid(0, 3), {"pombaxil", 1});
    writeParadoxFile(dir.filePath("MovtosBlocos.DB"), entriesFields(), rows);
    writeParadoxFile(dir.filePath("TabSenha.DB"), passwordFields(), {{QByteArray("tfxkp")}});
    return 0;
}
