/*
 * Derives a control's spoken name from its label or hint text.
 */
#include "platform/forms/accessible_names.h"

#include <QLabel>
#include <QRegularExpression>
#include <QString>

QString NameFromSentence(const QString& sentence)
{
    QString name = sentence.trimmed();
    // Takes the spaces before the punctuation too, so "Data :" gives "Data".
    static const QRegularExpression ending(QStringLiteral("\\s*[.:]+$"));
    name.remove(ending);
    // "&&" is a shown ampersand; a single "&" marks the access key.
    name.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // Real ampersands are already set aside: "A && &B" ends as "A & B".
    name.remove(u'&');
    name.replace(u'\x01', u'&');
    return name;
}

void NameByLabel(QLabel* label, QWidget* box)
{
    label->setBuddy(box);
    box->setAccessibleName(NameFromSentence(label->text()));
}
