#pragma once
// Scripted message boxes for tests. A test says which boxes it expects, in
// order, and the answer each gets; a box that was not expected, or shows
// another text, title or flags, fails the test, and so does an expected box
// that never came. No test ever blocks on a modal box.
//
//     MessageBoxScript boxes;
//     boxes.Expect("Senha incorreta...Tente novamente.", "Alvorenta - Erro", MB_OK | MB_ICONERROR);
//     ... drive the window ...
//     boxes.Verify();   // or let the destructor check

#include "platform/forms/message_box.h"

#include <QList>
#include <QString>

class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void Expect(const QString& text, const QString& title, int flags, int answer = IDOK);
    // Fails the test for every expected box that has not been shown yet.
    void Verify();
    // The boxes shown so far, as "title | text" lines.
    QStringList Shown() const { return m_shown; }

private:
    struct Box {
        QString text;
        QString title;
        int flags;
        int answer;
    };

    int show(const QString& text, const QString& title, int flags);

    QList<Box> m_expected;        // still to come, in order
    QStringList m_shown;          // every box shown while the script was installed
    MessageBoxHandler m_previous; // restored by the destructor
};

// Installed by the test runner between scripts: any box fails the test.
int FailOnMessageBox(const QString& text, const QString& title, int flags);
