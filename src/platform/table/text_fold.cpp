/*
 * Splits letters from their accents, drops the non-spacing marks and folds case, so "É" gives "e".
 */
#include "platform/table/text_fold.h"

QString FoldText(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    }
    return out.toCaseFolded();
}
