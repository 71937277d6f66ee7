#pragma once
// An edit box with an edit mask such as "!99/99/9999;1;_" (a date).
//
// The mask has up to three parts separated by ';': the character pattern,
// whether literals are part of the text ("1", the only form used here), and
// the character shown for a blank place. In the pattern, 9 is an optional
// digit, 0 a required digit, L/l a required/optional letter, A/a a
// required/optional letter or digit, C/c a required/optional character, #
// an optional digit or sign, '!' '<' '>' are accepted and ignored, '\'
// makes the next character a literal, and anything else is a literal.
//
// Text() gives every place: a blank place reads as a blank, so the untouched
// date box reads "  /  /    " (two blanks, slash, two blanks, slash, four
// blanks). Qt's own text() drops the blanks and is not used for that.

#include <QLineEdit>
#include <QString>

class TMaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString& mask);

    QString Text() const;
    // Sets the text and, in a masked box, puts the cursor at the first place.
    void SetText(const QString& text);

    void SetMaxLength(int length) { setMaxLength(length); }

private:
    QString m_editMask;   // as given, in the design's notation
    QChar m_blank = u'_'; // the character Qt shows for a blank place
};
