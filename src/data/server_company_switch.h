#pragma once
// A server company's tables replaced in one step, as a folder's are by its
// switch (folder_switch.h): the tables that come in are loaded, by their
// rows, into a schema of their own beside the company's, which no program
// opens; then one transaction renames the company's schema to the one that
// keeps the tables it held (a company of its own on the server, named after
// it and the moment: "padaria_20240315_093000") and the loaded one to the
// company's. Before that step the company is as it was and a failure drops
// the loaded schema; after it, the company holds the new tables whole. The
// caller holds the company (place_hold.h) for the whole change. The loading
// schema's name is the same for a company every time ("lc_restauro_" and a
// digest of the name), so that the next change of the company drops what a
// killed one left.

#include <QString>

class ServerCompanySwitch {
public:
    // Drops what a killed change of the company left. Raises EServerError.
    explicit ServerCompanySwitch(const QString& address);
    // Drops the loading schema with what it holds, unless committed.
    ~ServerCompanySwitch();
    ServerCompanySwitch(const ServerCompanySwitch&) = delete;
    ServerCompanySwitch& operator=(const ServerCompanySwitch&) = delete;

    // The address of the loading schema: its tables are the engine's by
    // PlaceTablePath(LoadingPlace(), fileName).
    const QString& LoadingPlace() const { return m_loading; }
    // Renames the schemas in one transaction. Gives the address of the
    // company keeping the tables it held, "" when the server had no such
    // company before. Raises EServerError, the company then as it was.
    QString Commit();

private:
    QString m_address;
    QString m_loading;
    QString m_loadingSchema;
    bool m_committed = false;
};
