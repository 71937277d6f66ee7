#pragma once
// The one error the Paradox reader raises: a file that cannot be read as one
// of the old installation's tables. The message is Portuguese, names the file
// and, where there is one, the field, and is shown to the user as it stands.

#include <QString>
#include <stdexcept>

class ParadoxError : public std::runtime_error {
public:
    explicit ParadoxError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message; // Portuguese, ready to show
};
