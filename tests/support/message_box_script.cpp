/*
 * Takes over the application's message box handler for the life of a script object and answers
 * boxes from a queue. A box that differs from the expectation at the head is reported without
 * ending the test and still gets the scripted answer, so the calling code goes on.
 */
#include "message_box_script.h"

#include "platform/forms/application.h"

#include <gtest/gtest.h>

MessageBoxScript::MessageBoxScript()
{
    m_previous = Application->SetMessageBoxHandler(
        [this](const QString& text, const QString& title, int flags) { return show(text, title, flags); });
}

MessageBoxScript::~MessageBoxScript()
{
    Verify();
    Application->SetMessageBoxHandler(m_previous);
}

void MessageBoxScript::Expect(const QString& text, const QString& title, int flags, int answer)
{
    m_expected.append({text, title, flags, answer});
}

void MessageBoxScript::Verify()
{
    for (const Box& box : m_expected)
        ADD_FAILURE() << "expected message box never shown: " << box.title.toStdString() << " | "
                      << box.text.toStdString();
    // Cleared so that the destructor does not report the same boxes again after an explicit call.
    m_expected.clear();
}

int MessageBoxScript::show(const QString& text, const QString& title, int flags)
{
    m_shown.append(title + QStringLiteral(" | ") + text);
    if (m_expected.isEmpty())
        return FailOnMessageBox(text, title, flags);
    const Box box = m_expected.takeFirst();
    EXPECT_EQ(box.text.toStdString(), text.toStdString());
    EXPECT_EQ(box.title.toStdString(), title.toStdString());
    EXPECT_EQ(box.flags, flags) << "flags of the box \"" << text.toStdString() << "\"";
    return box.answer;
}

int FailOnMessageBox(const QString& text, const QString& title, int flags)
{
    ADD_FAILURE() << "unexpected message box: " << title.toStdString() << " | " << text.toStdString() << " (flags "
                  << flags << ")";
    // The low four bits hold the button set, so the mask drops icon flags before the comparison; a
    // yes/no question is declined.
    return (flags & 0x000F) == MB_YESNO ? IDNO : IDOK;
}
