#pragma once
// A label: prints its caption.
//
// The caption is the one property a build reads while the user-interface
// thread may write it (a report's labels are filled in before a preview is
// requested, possibly while an earlier build of the same report is still
// running), and that a report's page handlers write on the building thread;
// it is therefore guarded by a lock of its own.

#include "platform/report/qr_printable.h"

#include <mutex>

class TQRLabel : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;

    Kind ElementKind() const override { return Kind::Label; }

    QString Caption() const;
    void SetCaption(const QString& caption);

private:
    mutable std::mutex m_lock; // guards m_caption
    QString m_caption;
};
