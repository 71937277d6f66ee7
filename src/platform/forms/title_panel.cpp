#include "platform/forms/title_panel.h"

#include "platform/forms/fonts.h"

#include <QHBoxLayout>
#include <QLabel>

TTitlePanel::TTitlePanel(QWidget* parent) : QFrame(parent), m_label(new QLabel(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The 4-pixel border keeps the text off the left and right edges only:
    // above and below, the desktop's font needs the room for accents,
    // cedillas and descenders that a 33-pixel panel leaves.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4 + frameWidth(), frameWidth(), 4 + frameWidth(), frameWidth());
    layout->addWidget(m_label);
    m_label->setFont(MsSansSerif(24, true));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString TTitlePanel::Caption() const
{
    return m_label->text();
}

void TTitlePanel::SetCaption(const QString& caption)
{
    m_label->setText(caption);
}
