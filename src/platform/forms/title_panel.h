#pragma once
// The panel at the top of several windows: a left-aligned title in MS Sans
// Serif 18 pt bold (24 px) inside a 4-pixel inner border at its sides; the
// text has the panel's whole height, so nothing of it is cut.

#include <QFrame>
#include <QString>

class QLabel;

class TTitlePanel : public QFrame {
    Q_OBJECT

public:
    explicit TTitlePanel(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);

private:
    QLabel* m_label; // the title text
};
