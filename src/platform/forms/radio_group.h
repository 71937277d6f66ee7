#pragma once
// A group box of radio buttons, one per item, of which one (or none) is
// selected. The group is one stop of the tab order; the arrow keys move the
// selection between its items.

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // Replaces the items; none is selected afterwards.
    void SetItems(const QStringList& items);
    // The selected item's index, or -1 when none is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const { return m_buttons.value(index); }
    // Wide enough for the longest item in the current font.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    QButtonGroup* m_group;          // keeps the items exclusive
    QList<QRadioButton*> m_buttons; // by item index
};
