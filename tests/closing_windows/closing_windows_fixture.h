#pragma once
// The windows of the closed periods as the user reaches them: after login
// (the data module, the report forms and the main window), on entries of
// March and April 2001 and a login password, "&Utilitários" opens them.

#include "entries_fixture.h"

#include <QString>

class QWidget;

class ClosingWindowsFixture : public EntriesFixture {
protected:
    static inline const QString kPassword = QStringLiteral("senha do caixa");

    void SetUp() override;
    void TearDown() override;

    // Lets the windows handle what is pending.
    static void settle();
    static void type(QWidget* box, const QString& text);
    // Presses a key in the window that is active, as a person does.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};
