#pragma once
// A push button with a picture and a caption. The form's default button is
// pressed by Enter and its cancel button by Esc (see TForm).

#include <QIcon>
#include <QPushButton>
#include <QString>

// The standard pictures a button can carry.
enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes, bkNo, bkClose };

class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    void SetKind(TBitBtnKind kind);
    void SetGlyph(const QIcon& picture) { setIcon(picture); }
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool isCancel) { m_cancel = isCancel; }
    void SetHint(const QString& hint) { m_hint = hint; }
    QString Hint() const { return m_hint; }

private:
    bool m_default = false; // Enter in its form presses it
    bool m_cancel = false;  // Esc in its form presses it
    QString m_hint;         // kept; shown only where a window switches hints on
};
