// Another program holding a company on the server, for the tests of the
// hold: holds the company of the address given, says "held" on its
// output, and keeps the hold until it is killed.

#include "platform/server/company_hold.h"
#include "platform/server/server_error.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    try {
        const std::unique_ptr<CompanyHold> hold = HoldServerCompany(ParseServerAddress(QString::fromUtf8(argv[1])));
        std::puts("held");
        std::fflush(stdout);
        for (;;)
            pause();
    } catch (const EServerError& error) {
        std::fprintf(stderr, "%s\n", error.Message().toUtf8().constData());
        return 1;
    }
}
