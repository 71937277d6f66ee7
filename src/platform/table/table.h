#pragma once
// The table component: a cursor over the rows of one table file.
//
// DatabaseName names an alias of the default session (its folder holds the
// file) or is itself a folder; TableName is the file's name ("Movtos.DB").
// Opening keys the file with the session's passwords, checks the declared
// fields against the file with the texts "Field '%s' not found",
// "Type mismatch for field '%s', expecting: %s actual: %s" and
// "Size mismatch for field '%s', expecting: %d actual: %d", and reads the
// order of the rows: the named index (IndexName), the index on the given
// fields (IndexFieldNames) or, with neither, row-number order (the
// auto-increment field, or the order in which rows were added). Every key
// ends with the row number, so rows with equal keys keep a fixed order.
// Only the rows that pass the filter (while Filtered) are in the order; they
// are the only rows that moves, counts, grids and copies of the rows see.
//
// An unfiltered order of a large file is read a screenful first: a window
// opens on its first rows at once, with the row count taken from the file.
// The rest is read in slices while the program waits for events
// (idle_work.h), or at once when something needs it: a position not read
// yet, a search, the last row, a write to the file (by any table), a
// copy of the rows. Until then the current row may be known by its number only,
// its position found when it is asked for. What every reading sees is the
// order read whole at once would have given (table_order_reader.h).
//
// The cursor state machine
//
// dsInactive: closed. Moves and edits raise EDatabaseError; fields read
//   empty. Settings (names, index, filter) may change freely. Open leads to
//   dsBrowse; a failed Open stays here.
//
// dsBrowse: open, on the current row, or on no row when the order is empty.
//   Moves change the current row; Edit leads to dsEdit (to dsInsert on an
//   empty table); Append to dsInsert. Post and Cancel do nothing.
//
// dsEdit: the current row's fields take writes. Post writes the changed
//   fields and returns to dsBrowse, the row moving to its new place when a
//   key changed (or leaving the order when it no longer passes the filter:
//   the row after it becomes current). Cancel restores the row as stored.
//   A value that fails conversion raises when written, and a failing Post
//   stays in dsEdit.
//
// dsInsert: a new, empty row after the last one (RecNo() == RecordCount()).
//   Post stores it (the auto-increment field gets its number) at its place
//   in the order and makes it current; a row never typed in is stored with
//   its fields empty. Cancel drops it and returns to the row that was
//   current before.
//
// Implicit end of edit: every move (First, Last, Next, Prior, FindNearest,
//   FindKey, MoveTo), every change of IndexName, IndexFieldNames, Filter or
//   Filtered on an open table and every Refresh first ends a pending edit
//   or insert: the data sources write their controls' pending text back,
//   then a modified row is posted and an unmodified one cancelled.
//
// Bof: true after Open and First, after a Prior that found no row, and on
//   an empty table. Eof: true after Last, after a Next that found no row,
//   after Append, and on an empty table. A move that reaches a row, a
//   successful FindNearest or FindKey, Refresh, Post, Cancel, Delete and a
//   change of index clear both; so Bof is not true on the first row reached
//   by Prior, nor Eof on the last row reached by Next, until one more move
//   is tried. A Next that finds no row leaves Bof false and a Prior that
//   finds none leaves Eof false. Next while Eof, or Prior while Bof, does
//   nothing but end a pending edit.
//
// Delete runs the BeforeDelete handler first; when it raises (EAbort, the
// refused confirmation) nothing is deleted and the error travels on. The
// row after the deleted one becomes current, or the one before when the
// last went. On an empty table Delete raises EDatabaseError before the
// handler runs. Delete in dsInsert cancels the new row.
//
// Writes reach the file at once, inside the batch transaction described in
// table_file.h: a loop that fails keeps the rows it posted before failing.
// The table is used on the user-interface thread only; a report builds from
// rows it reads as it goes (ReadRows) or a copy of them (CopyRows).
//
// Errors: EDatabaseError for the table, EConvertError for text that does not
// convert; messages in Portuguese except the three field-check texts above.

#include "platform/table/field.h"
#include "platform/table/filter_expression.h"
#include "platform/table/table_file.h"
#include "platform/table/copied_rows.h"
#include "platform/table/rows_reader.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TableOrderReader;
struct LastPost;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TTable : public QObject {
public:
    using DataSetNotify = std::function<void(TTable* table)>;

    explicit TTable(QObject* parent = nullptr);
    ~TTable() override;

    // Settings. DatabaseName and TableName take effect at the next Open.
    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name);
    const QString& TableName() const { return m_tableName; }
    void SetTableName(const QString& name);
    // The named index; "" for row-number order. Clears IndexFieldNames.
    const QString& IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    // Key fields separated by ';' ("Password"). Clears IndexName.
    const QString& IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& names);
    // The filter text (filter_expression.h). On an open table a text that
    // does not parse raises EDatabaseError and changes nothing; while
    // Filtered, a new filter moves to the first row.
    const QString& Filter() const { return m_filterText; }
    void SetFilter(const QString& text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);
    void SetBeforeDelete(DataSetNotify handler) { m_beforeDelete = std::move(handler); }

    void Open();
    // Discards a pending edit, commits the file's batch (unless a
    // CloseCommitHold, commit_scheduler.h, takes it), frees the cursor.
    void Close();
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return m_state; }
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool Modified() const { return m_modified; } // a field was written since Edit or Append

    void First();
    void Last();
    void Next();
    void Prior();
    // Moves to the first row whose first key field is >= the value, or to the
    // last row when none is. The text converts to the key field's type
    // (folded for a case-insensitive index); the empty text goes to the
    // first row. Text that does not convert raises EConvertError after the
    // pending edit has ended, and the cursor stays.
    void FindNearest(const QString& value);
    // Moves to the row whose first key field equals the value (text cut to
    // the field's size) and returns true; false, not moving, when none does.
    bool FindKey(const QString& value);
    // Rows in the order (those passing the filter), not counting a new row
    // not yet posted.
    int RecordCount() const;

    void Append();
    void Edit();
    void Post();
    // Commits the file's batch now: a save the user asked for calls it before
    // saying the row is saved. When the commit fails (a full disk, a locked
    // file) the file holds what it held before the batch: every table over
    // it reads its rows again, the row posted last returns to insert or edit
    // state with the values it was posted with, and EStorageError
    // (storage_fault.h) raises with the cause.
    void Commit();
    void Cancel();
    void Delete();
    // Writes one field of many rows of the view at once (given by position),
    // in the file's own order, without reading the rows: all of them, or none
    // when a write fails (the error travels on). Ends a pending edit first;
    // the cursor keeps its row; one change notification at the end. Progress,
    // when given, hears the count of rows written after every `stride` rows.
    struct RowValue {
        int position;
        QVariant value;
    };
    using WriteProgress = std::function<void(size_t written)>;
    void SetFieldForRows(TField* field, const std::vector<RowValue>& values, size_t stride = 0,
                         const WriteProgress& progress = {});
    // The same for rows given by row number, in ascending order, for a
    // caller that reads the rows itself a part at a time: the view's whole
    // order is never read for it.
    void SetFieldForRowIds(TField* field, const std::vector<TableFile::FieldWrite>& writes, size_t stride = 0,
                           const WriteProgress& progress = {});
    // Reads the rows again (cheaply when the file has not changed since);
    // the current row stays current.
    void Refresh();
    // Deletes every row; the table may be closed or open.
    void EmptyTable();
    // Recomputes the derived sort keys and rebuilds every index of the file,
    // then reads the order again; the current row stays current.
    void RegenerateIndexes();

    int FieldCount() const { return int(m_fields.size()); }
    TField* Fields(int index) const { return m_fields[size_t(index)].get(); }
    TField* FindField(const QString& name) const;   // nullptr when none
    TField* FieldByName(const QString& name) const; // raises EFieldMismatch "Field '%s' not found"

    // Grid access by position, 0 to RowCount() - 1. RowCount counts a new
    // row not yet posted, which stands last; RecNo is the current row's
    // position, -1 when there is none.
    int RowCount() const;
    int RecNo() const;
    // Makes the row at the position current: a move, with its implicit end
    // of edit. The current position does nothing.
    void MoveTo(int position);

    // While a RowScope lives, every field of the table reads the row at the
    // position given, without moving the cursor or touching Bof and Eof; a
    // grid draws its rows so. Scopes nest. Rows come from a small cache.
    class RowScope {
    public:
        RowScope(TTable& table, int position);
        ~RowScope();
        RowScope(const RowScope&) = delete;
        RowScope& operator=(const RowScope&) = delete;

    private:
        TTable& m_table;
        const Record* m_previous; // the scope this one hides
        Record m_row;             // the row shown, when it is not the current one
    };

    // Every row of the current view (order and filter), as stored (a pending
    // edit is not included), in the view's order, safe to read on any thread.
    // Read in the file's own order: one sequential read when the view holds
    // most of the file, one read per row otherwise.
    CopiedRows CopyRows(const QList<TField*>& fields);
    // The same rows, read later, on any thread, as they are asked for
    // (rows_reader.h): the file's pending writes are committed and the rows
    // stay as the file then was, whatever is written afterwards.
    std::shared_ptr<const RowsReader> ReadRows(const QList<TField*>& fields);
    // The file of the open table, shared by every table open on it; empty
    // while closed.
    const std::shared_ptr<TableFile>& File() const { return m_file; }

private:
    friend class TField;
    friend class TDataSource;
    friend class CursorStateCheck; // table_state_check.h
    friend class RowSearch;        // row_search.h
    friend class MonthFigures;     // month_figures.h

    void checkActive() const;
    void checkBrowseMode();              // the implicit end of edit
    void checkFieldWrite(TField* field); // a field of many rows may be written now
    void writeField(TField* field, const std::vector<TableFile::FieldWrite>& writes, size_t stride,
                    const WriteProgress& progress);
    void updateRecord(); // data sources write pending control text back
    const Record& activeRecord() const;
    const QVariant& fieldValue(int fileIndex) const;
    void setFieldValue(TField* field, const QVariant& value);
    void adoptField(TField* field);

    QString filePath() const;
    void bindFields();
    // What a user is told of fields the file lacks (EFieldMismatch::UserText).
    QString fieldsText(const QString& why) const;
    void unbindFields();
    // The order an index (or key field list) gives; *keyField receives the
    // first key field, the one searches convert their text to (-1: none).
    OrderSpec orderFor(const QString& indexName, const QString& fieldNames, int* keyField) const;
    FilterExpression parseFilter(const QString& text) const;
    size_t viewSize() const; // rows of the view, read or not yet
    bool viewEmpty() const;  // no row in the view, known without counting the rest
    void buildOrder();       // reads the order of the view as the settings ask
    void applyOrder(const QString& indexName,
                    const QString& fieldNames); // SetIndexName / SetIndexFieldNames on an open table
    void reorder(qint64 keepRowid);             // reads the order again; the row keeps being current
    bool passes(const Record& row) const;
    // FindKey compares only as much of a text as the key field holds.
    enum class KeySearch { Nearest, Exact };
    RawValue keyValue(const QString& text, KeySearch search) const;
    qint64 currentRowId() const; // the current row's number; the view is not empty
    void placeAfterPost(qint64 rowid, const Record& before, bool wasInsert);
    void restoreLastPost();
    void fileRolledBack();
    void backToInsert(size_t insertReturn);
    void moveTo(size_t position);
    // A copy with the fields' columns and no rows; *columns receives the
    // fields' places in the file.
    CopiedRows emptyCopy(const QList<TField*>& fields, std::vector<int>* columns) const;
    void setFlags(bool bof, bool eof);
    void setState(TDataSetState state);
    void loadCurrent() const;

    void notifyState();
    void notifyData(TField* field);
    void notifyMoved();
    void notifyLayout();

    // settings
    QString m_databaseName;
    QString m_tableName;
    QString m_indexName;
    QString m_indexFieldNames;
    QString m_filterText;
    bool m_filtered = false;
    DataSetNotify m_beforeDelete;

    // fields
    std::vector<std::unique_ptr<TField>> m_fields;
    bool m_dynamicFields = false; // made at Open from the file, dropped at Close

    // cursor
    TDataSetState m_state = TDataSetState::dsInactive;
    std::shared_ptr<TableFile> m_file;          // while open
    OrderSpec m_order;                          // the order of the view
    int m_keyField = -1;                        // the first key field of the order, -1: none
    FilterExpression m_filter;                  // applied while m_filtered
    size_t m_pos = 0;                           // current position, valid when the view is not empty
    std::unique_ptr<TableOrderReader> m_reader; // the rows of the view, in order, read in parts
    size_t m_insertReturn = 0;                  // where Cancel of an insert goes back to
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    mutable Record m_record;              // the current row (being edited, in dsEdit/dsInsert)
    mutable bool m_recordLoaded = false;  // m_record holds the current row
    Record m_original;                    // the row as stored, in dsEdit
    const Record* m_display = nullptr;    // the row a RowScope shows, or nullptr
    std::unique_ptr<LastPost> m_lastPost; // the row posted last, until its batch commits
    int m_rollBackWatch = 0;              // this table's listener on the file's roll-backs

    std::vector<TDataSource*> m_sources; // attached data sources, not owned
};
