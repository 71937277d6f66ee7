#pragma once
// The error classes every layer of the program raises and catches.
//
// The table engine raises EDatabaseError for anything that goes wrong with a
// table (missing file, wrong key, field mismatch, operation on an empty
// table) and EConvertError when a text does not convert into a field's type.
// EAbort is the silent abort: a handler raises it to stop the operation that
// called it; the application's error display shows nothing for it.

#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message);
    const QString& Message() const { return m_message; }

private:
    QString m_message; // the text shown to the user, in Portuguese or the engine's own words
};

class EAbort : public Exception {
public:
    EAbort();
};

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A table file whose fields are not the ones declared for it, or a field
// asked for by name that the table does not have. Message() is the engine's
// own text, as it always was; UserText() is what a user is shown: a
// Portuguese sentence naming the file and what to do.
class EFieldMismatch : public EDatabaseError {
public:
    EFieldMismatch(const QString& message, const QString& userText);
    const QString& UserText() const { return m_userText; }

private:
    QString m_userText;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};
