#pragma once
// What the data-aware control tests share: an entries table in a temporary
// folder with the fields as the program declares them (the date's edit
// mask, the amounts' display and edit formats), its data source, and a
// shown, active window to put controls on.

#include "platform/forms/form.h"
#include "platform/table/data_source.h"
#include "platform/table/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DbControlsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends and posts one entry; the cursor stays on it.
    void addEntry(const QString& date, const QString& history, double in = 0);
    // Shows the window and waits until it is active.
    void showWindow();
    // Lets queued refreshes and deferred messages run.
    static void settle();

    // Amounts as the program's number settings write them: "1.234,50" under
    // Brazilian settings and under C, "1,234.50" under American ones.
    static QString grouped(const QString& thousands, const QString& rest);
    static QString decimal(const QString& whole, const QString& cents);

    QTemporaryDir dir;
    std::unique_ptr<TTable> table;
    std::unique_ptr<TDataSource> source;
    TField* Nlancto = nullptr;
    TField* Data = nullptr;
    TField* Historico = nullptr;
    TField* VrEntrada = nullptr;
    std::unique_ptr<TForm> window;
};
