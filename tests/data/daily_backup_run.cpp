// For the tests of a daily backup killed midway: makes the day's backup of
// the installation named on the command line, as the program does when it
// ends. Arguments: the folder, the table password, the day (AAAA-MM-DD).

#include "data/daily_backups.h"
#include "platform/errors/errors.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    try {
        KeepDailyBackup(QString::fromLocal8Bit(argv[1]), {QString::fromLocal8Bit(argv[2])},
                        QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
