/*
 * Copies the caption in and out under the lock, so threads can share it.
 */
#include "platform/report/qr_label.h"

QString TQRLabel::Caption() const
{
    const std::lock_guard guard(m_lock);
    return m_caption;
}

void TQRLabel::SetCaption(const QString& caption)
{
    const std::lock_guard guard(m_lock);
    m_caption = caption;
}
