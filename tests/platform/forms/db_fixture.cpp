/*
 * Gives each test a new password-protected table file in a temporary folder, opened with its
 * fields, a data source on it and a window for controls. Tests fill it with posted rows, show the
 * window and let queued work run before they check. Controls depend on the source and the source
 * on the table, so teardown goes in the reverse order of setup.
 */
#include "db_fixture.h"

#include "platform/table/number_locale.h"
#include "platform/table/session.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

namespace {

// Given to the session and to the new file alike, so that opening the table finds the password it
// needs.
const QString kPassword = QStringLiteral("senha dos controles");

// Field names and types have to agree with the field objects SetUp creates over them.
TableSchema entriesSchema()
{
    TableSchema schema;
    schema.fields = {
        {QStringLiteral("Nlancto"), TFieldType::ftAutoInc, 0},
        {QStringLiteral("Data"), TFieldType::ftDate, 0},
        {QStringLiteral("Historico"), TFieldType::ftString, 80},
        {QStringLiteral("VrEntrada"), TFieldType::ftFloat, 0},
    };
    schema.indexes = {{QStringLiteral("Nancto"), {QStringLiteral("Nlancto")}, false}};
    return schema;
}

} // namespace

void DbControlsTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    Session.AddPassword(kPassword);
    TableFile::create(dir.filePath(QStringLiteral("Movtos.DB")), entriesSchema(), kPassword);
    table = std::make_unique<TTable>();
    table->SetDatabaseName(dir.path());
    table->SetTableName(QStringLiteral("Movtos.DB"));
    Nlancto = new TAutoIncField(table.get(), QStringLiteral("Nlancto"));
    Nlancto->SetReadOnly(true);
    Nlancto->SetDisplayWidth(12);
    // Held by its own type until the mask is set; the fixture keeps it as a plain TField. The
    // amount below is handled likewise.
    auto* date = new TDateField(table.get(), QStringLiteral("Data"));
    date->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    Data = date;
    Historico = new TStringField(table.get(), QStringLiteral("Historico"), 80);
    auto* amount = new TFloatField(table.get(), QStringLiteral("VrEntrada"));
    amount->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    amount->SetEditFormat(QStringLiteral("########0.00"));
    amount->SetCurrency(true);
    amount->SetDisplayWidth(12);
    VrEntrada = amount;
    // Opened once the fields and their formats are in place.
    table->Open();
    source = std::make_unique<TDataSource>();
    source->SetDataSet(table.get());
    window = std::make_unique<TForm>();
    window->resize(640, 400);
}

void DbControlsTest::TearDown()
{
    window.reset(); // the controls go before their data source
    source.reset();
    table.reset();
}

void DbControlsTest::addEntry(const QString& date, const QString& history, double in)
{
    table->Append();
    Data->SetAsString(date);
    Historico->SetAsString(history);
    // Zero, the default, leaves the amount unset, so this helper cannot store an explicit 0.
    if (in != 0)
        VrEntrada->SetAsFloat(in);
    table->Post();
}

void DbControlsTest::showWindow()
{
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    settle();
}

void DbControlsTest::settle()
{
    // Work done in one round may queue more, which a later round picks up.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString DbControlsTest::grouped(const QString& thousands, const QString& rest)
{
    return thousands + NumberLocale().groupSeparator() + rest;
}

QString DbControlsTest::decimal(const QString& whole, const QString& cents)
{
    return whole + NumberLocale().decimalPoint() + cents;
}
