#include "entries/draw_balance_cell.h"

#include "entries/nav_from_cursor.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/readable_colour.h"
#include "platform/table/field.h"
#include "platform/table/table.h"

#include <QColor>
#include <QRect>

void DrawBalanceCell(TColumn& column, TDBGrid* grid, TTable* table, TField* balanceField, const QRect& rect,
                     TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last)
{
    if (column.FieldName() == QLatin1String("Data")) {
        TCanvas* canvas = grid->Canvas();
        const double balance = balanceField->AsFloat(); // an empty balance reads 0
        // Black and red as designed where they read on the grid's background
        // (a dark theme's too); else the grid's own text colour for black, and
        // the nearest red that reads. A selected row keeps them as they are.
        const QColor ground = grid->palette().color(QPalette::Base);
        const QColor black(0, 0, 0);
        if (balance > 0 && ContrastRatio(black, ground) >= kReadableContrast)
            canvas->SetFontColor(black);
        else if (balance < 0)
            canvas->SetFontColor(ReadableOn(QColor(255, 0, 0), ground));
        canvas->FillRect(rect);
        if (const TField* date = column.Field(table))
            canvas->TextOut(rect.left() + 2, rect.top() + 2, date->DisplayText());
    }
    UpdateNavFromCursor(table, first, prior, next, last);
}
