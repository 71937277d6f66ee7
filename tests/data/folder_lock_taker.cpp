// For the tests of a folder two users share: takes the installation lock of
// the folder named on the command line, as the program does, and says
// "reservada" or why not; then holds the lock until its standard input
// ends (or it is killed).

#include "data/installation_lock.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    InstallationLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.TryLock()) {
        std::printf("%s\n", lock.BusyMessage().toLocal8Bit().constData());
        return 1;
    }
    std::printf("reservada\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}
