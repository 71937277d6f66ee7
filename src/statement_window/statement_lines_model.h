#pragma once
// The lines of a bank statement as the import window lists them: one row a
// line, in the file's order, with the columns
//
//   Importar | Data | Histórico | Documento | Entrada | Saída | Situação
//
// "Importar" is the line's tick: a new line comes ticked, a possible
// duplicate unticked, a line already imported has none (it never goes in
// again) and shows greyed. "Histórico" is what the entry will say; the user
// may change it before the import, cut to the entries' history field as the
// entries window cuts a typed one.
//
// The model holds the statement and nothing per row besides it: a cell's
// text is made when the view asks for it, so a list of 100,000 lines costs
// what the lines cost, and the view asks only for the rows it shows.

#include "statements/statement.h"

#include <QAbstractTableModel>
#include <QModelIndexList>

class StatementLinesModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        TickColumn,
        DateColumn,
        HistoryColumn,
        DocumentColumn,
        InColumn,
        OutColumn,
        StateColumn,
        ColumnCount
    };

    explicit StatementLinesModel(QObject* parent = nullptr);

    // Lists `statement`'s lines, as they are ticked in it.
    void SetStatement(Statement statement);
    const Statement& GetStatement() const { return m_statement; }

    // Whether the line in `row` can go in: not imported before.
    bool Tickable(int row) const;
    // Ticks or unticks the tickable lines among `rows`: all of them unticked
    // when the first tickable one is ticked, all ticked otherwise (Space on
    // a selection of lines).
    void ToggleTicks(const QModelIndexList& rows);

    // The longest history an entry stores.
    static int HistorySize();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A tick changed: what an import would take is different.
    void TicksChanged();

private:
    QVariant displayText(const StatementLine& line, int column) const;

    Statement m_statement;
};

// An amount as the list and its totals show it, as the entries grid does:
// "1.234,50".
QString AmountText(Money amount);

// The words the list shows for a line's state: "novo", "já importado",
// "possível duplicata".
QString LineStateText(LineState state);
