#pragma once
// The statement import as the user reaches it: after login (the data module
// and the main window), "Importar extrato bancário..." asks for a file (the
// fixture answers for the dialog) and opens the import window on it. Helpers
// drive the window as a person would: keys in the list, clicks on its
// buttons, and read what it shows.

#include "entries_fixture.h"

#include "platform/forms/open_file_dialog.h"
#include "statement_window/statement_window.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

class StatementWindowFixture : public EntriesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a statement file for the test; returns its path.
    QString writeStatement(const QString& name, const QByteArray& content) const;
    // Chooses the menu item with `path` as the file picked; waits until the
    // window has read it (or asked for the columns, or closed on an error).
    void openStatement(const QString& path);
    // Lets the window handle what is pending until the reading has ended.
    static void waitForReading();
    static void settle();

    // A key pressed where the focus is, as a person would.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void click(QWidget* button);
    // Alt and a caption's marked letter: its button is pressed (and shows
    // it, so the click comes a moment later).
    static void pressAccessKey(Qt::Key letter);
    // Moves the list's cursor to a row, by a click (then to its tick column).
    static void goToRow(int row);

    // The text the list shows in a cell.
    static QString cell(int row, int column);
    // Every line as "tick|state": "x|novo", " |possível duplicata", "-|já importado"
    // ('-': no tick box).
    static QStringList ticksAndStates();
    // The totals below the list: "Entradas: 1.500,00|Saídas: 812,50|Lançamentos: 3".
    static QString totals();

    QString picked; // what the open dialog answers
    OpenFileRequest asked;
    OpenFileHandler previous;
};

// Three lines of May 2001: a credit with an accent, two debits.
extern const QByteArray kMayStatement;
