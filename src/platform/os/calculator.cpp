#include "platform/os/calculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// In order of preference: the desktops' own first, the bare X one last.
const char* const kCalculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"};

} // namespace

QString FindCalculator()
{
    for (const char* name : kCalculators) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool StartCalculator()
{
    const QString program = FindCalculator();
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
