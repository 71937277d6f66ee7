#pragma once
// A data module: a container of non-visual components (tables, data sources)
// that is made by the form factory like a window but is never shown. It can
// be the application's main form.
//
// An error raised by the constructor (a table that does not open) reaches
// the creator, and CreateForm clears its reference; an error raised by the
// create event goes to the default error display instead.

#include <QObject>

class TDataModule : public QObject {
    Q_OBJECT

public:
    explicit TDataModule(QObject* owner = nullptr);

    // Runs the create event; called by the form factory.
    void DoCreate();

protected:
    virtual void DataModuleCreate() {}
};
