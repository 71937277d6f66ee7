// A program that posts rows, then fails inside the same loop, returns to its
// event loop and says "posted" once the loop has waited; the durability
// test kills it there. Arguments: folder, table file, password, row count.
// With a fifth argument "exit" it never runs its event loop: it posts the
// rows and returns from main without closing or committing anything itself.

#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/table.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

void postAndReturn(const QStringList& args)
{
    Session.AddPassword(args[3]);
    TTable table;
    table.SetDatabaseName(args[1]);
    table.SetTableName(args[2]);
    table.Open();
    for (int i = 1; i <= args[4].toInt(); ++i) {
        table.Append();
        table.FieldByName(QStringLiteral("Historico"))->SetAsString(QStringLiteral("linha %1").arg(i));
        table.Post();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[5] == QLatin1String("exit")) {
        postAndReturn(args);
        return 0;
    }
    if (args.size() != 5)
        return 2;
    Session.AddPassword(args[3]);
    TTable table;
    table.SetDatabaseName(args[1]);
    table.SetTableName(args[2]);
    table.Open();
    const int rows = args[4].toInt();
    QTimer::singleShot(0, &app, [&] {
        try {
            for (int i = 1; i <= rows + 1; ++i) {
                table.Append();
                table.FieldByName(QStringLiteral("Historico"))->SetAsString(QStringLiteral("linha %1").arg(i));
                if (i > rows)
                    table.FieldByName(QStringLiteral("Data"))->SetAsString(QStringLiteral("31/02/2001"));
                table.Post();
            }
        } catch (const Exception&) {
            // the failing row: as the program's error display would, go on
        }
        QTimer::singleShot(100, &app, [] {
            std::puts("posted");
            std::fflush(stdout);
        });
    });
    return app.exec();
}
