/*
 * Puts a cursor over the rows of a table file: it opens and closes the file, moves through the
 * rows in the order of an index and under a filter, and edits one row at a time. m_reader holds
 * the row numbers in view order and may have read just part of them; m_pos is a place in that
 * order, and m_record holds the current row, read when first needed. Edit or Append prepares the
 * record, setFieldValue changes it, and Post writes it and finds its new place, while Cancel drops
 * it. Attached data sources hear of changes by signals.
 */
#include "platform/table/table.h"

#include "platform/table/commit_scheduler.h"
#include "platform/table/data_source.h"
#include "platform/table/date_text.h"
#include "platform/errors/errors.h"
#include "platform/table/number_text.h"
#include "platform/table/server_table_file.h"
#include "platform/table/session.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_internals.h"
#include "platform/table/table_order_reader.h"
#include "platform/table/table_state_check.h"
#include "platform/table/text_fold.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// fieldValue and activeRecord return references, so the empty answers need objects that outlive
// the call.
const QVariant kEmptyValue;
const Record kEmptyRecord;

} // namespace

// ---- life and settings

TTable::TTable(QObject* parent)
    : QObject(parent), m_reader(std::make_unique<TableOrderReader>(m_file, m_pos, [this] { notifyLayout(); }))
{}

TTable::~TTable()
{
    m_reader->stopReading();
    // The file is shared and may outlive this table; its watch calls back through `this`, so it
    // must be removed first.
    if (m_file)
        m_file->unwatchRollBacks(m_rollBackWatch);
    for (TDataSource* source : m_sources)
        source->tableDestroyed();
    m_sources.clear();
}

void TTable::checkActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("A tabela %1 não está aberta.").arg(m_tableName));
}

void TTable::SetDatabaseName(const QString& name)
{
    if (Active())
        throw EDatabaseError(
            QStringLiteral("A tabela %1 precisa estar fechada para mudar de banco de dados.").arg(m_tableName));
    m_databaseName = name;
}

void TTable::SetTableName(const QString& name)
{
    if (Active())
        throw EDatabaseError(
            QStringLiteral("A tabela %1 precisa estar fechada para mudar de arquivo.").arg(m_tableName));
    m_tableName = name;
}

void TTable::SetIndexName(const QString& name)
{
    // applyOrder comes first: it throws on an unknown index while the old name still stands. An
    // index name and a list of field names exclude each other, so setting one clears the other. On
    // a closed table the name is just kept, and Open checks it.
    applyOrder(name, QString());
    m_indexName = name;
    m_indexFieldNames.clear();
}

void TTable::SetIndexFieldNames(const QString& names)
{
    applyOrder(QString(), names);
    m_indexFieldNames = names;
    m_indexName.clear();
}

// On an open table: ends a pending edit, then puts the rows in the order of
// the index (by name or by field names), the current row staying current.
void TTable::applyOrder(const QString& indexName, const QString& fieldNames)
{
    const CursorStateCheck check(*this);
    if (!Active())
        return;
    checkBrowseMode();
    int keyField = -1;
    // orderFor may throw, so its results wait in locals and m_order changes together with
    // m_keyField. The current row is noted by its number after the pending edit has ended, since
    // posting may add or move a row.
    const OrderSpec order = orderFor(indexName, fieldNames, &keyField);
    const qint64 current = viewEmpty() ? -1 : currentRowId();
    m_order = order;
    m_keyField = keyField;
    reorder(current);
    setFlags(viewEmpty(), viewEmpty());
    notifyLayout();
}

void TTable::SetFilter(const QString& text)
{
    const CursorStateCheck check(*this);
    if (Active()) {
        checkBrowseMode();
        FilterExpression filter = parseFilter(text);
        if (m_filtered) {
            m_filter = std::move(filter);
            buildOrder();
            m_pos = 0;
            m_recordLoaded = false;
            setFlags(true, viewEmpty());
            notifyLayout();
        }
    }
    m_filterText = text;
}

void TTable::SetFiltered(bool filtered)
{
    const CursorStateCheck check(*this);
    if (Active()) {
        checkBrowseMode();
        if (filtered == m_filtered)
            return;
        // A text that fails to parse throws before m_filtered changes. Turning the filter off
        // leaves m_filterText alone, so it can be turned on again.
        m_filter = filtered ? parseFilter(m_filterText) : FilterExpression();
        m_filtered = filtered;
        buildOrder();
        m_pos = 0;
        m_recordLoaded = false;
        setFlags(true, viewEmpty());
        notifyLayout();
        return;
    }
    m_filtered = filtered;
}

FilterExpression TTable::parseFilter(const QString& text) const
{
    return FilterExpression::parse(text, m_file->schema());
}

// ---- open and close

QString TTable::filePath() const
{
    if (m_databaseName.isEmpty())
        return QFileInfo(m_tableName).absoluteFilePath();
    if (!Session.Active())
        Session.Open();
    // An alias gives the folder. A name that is no alias may be a server's address, tested before
    // the folder check because an address is no folder, or else a folder itself: "/dados" with
    // "Movtos.DB" gives "/dados/Movtos.DB".
    QString folder = Session.AliasPath(m_databaseName);
    // A company on a server: the alias's path, or the name itself, is its address.
    if (const QString& place = folder.isEmpty() ? m_databaseName : folder; IsServerTablePath(place))
        return ServerTableFilePath(place, m_tableName);
    if (folder.isEmpty()) {
        if (!QFileInfo(m_databaseName).isDir())
            throw EDatabaseError(
                QStringLiteral("O banco de dados '%1' não existe: não é um alias nem uma pasta.").arg(m_databaseName));
        folder = m_databaseName;
    }
    return QDir(folder).filePath(m_tableName);
}

void TTable::Open()
{
    const CursorStateCheck check(*this);
    if (Active())
        return;
    m_file = AcquireTableFile(filePath());
    // A failure in here leaves the table closed: the reader stops, fields already bound are
    // released and the file is let go. The watch for roll-backs is set after this block, so there
    // is none to undo.
    try {
        bindFields();
        m_order = orderFor(m_indexName, m_indexFieldNames, &m_keyField);
        m_filter = m_filtered ? parseFilter(m_filterText) : FilterExpression();
        buildOrder();
    } catch (...) {
        m_reader->stopReading();
        unbindFields();
        m_file.reset();
        throw;
    }
    m_rollBackWatch = m_file->watchRollBacks([this] { fileRolledBack(); });
    m_lastPost.reset();
    m_pos = 0;
    m_recordLoaded = false;
    m_modified = false;
    m_bof = true;
    m_eof = viewEmpty();
    setState(TDataSetState::dsBrowse);
    notifyLayout();
}

// Closes without posting: an edit in progress is dropped. The state is set directly, not through
// setState, so that the data sources hear of it once the fields and the file are already detached.
// Does nothing on a closed table.
void TTable::Close()
{
    const CursorStateCheck check(*this);
    if (!Active())
        return;
    m_state = TDataSetState::dsInactive;
    m_record.clear();
    m_original.clear();
    m_recordLoaded = false;
    m_modified = false;
    m_reader->close();
    m_bof = m_eof = true;
    unbindFields();
    m_lastPost.reset();
    const std::shared_ptr<TableFile> file = std::move(m_file);
    file->unwatchRollBacks(m_rollBackWatch);
    notifyState();
    notifyLayout();
    if (!CommitScheduler::HoldsCloseCommit(file))
        file->commit();
}

void TTable::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TTable::bindFields()
{
    const TableSchema& schema = m_file->schema();
    if (m_fields.empty()) {
        m_dynamicFields = true;
        for (const FieldDef& def : schema.fields) {
            switch (def.type) {
            case TFieldType::ftString:
                new TStringField(this, def.name, def.size);
                break;
            case TFieldType::ftDate:
                new TDateField(this, def.name);
                break;
            case TFieldType::ftFloat:
                new TFloatField(this, def.name);
                break;
            case TFieldType::ftAutoInc:
                new TAutoIncField(this, def.name);
                break;
            }
        }
    }
    // A declared field must be in the file with the same type and, for text, the same size. The
    // file may have more columns, in another order, since m_fileIndex leads from the field to its
    // column. A throw midway leaves some fields bound; the catch in Open unbinds them.
    for (const std::unique_ptr<TField>& field : m_fields) {
        const int index = schema.fieldIndex(field->FieldName());
        if (index < 0)
            throw EFieldMismatch(QStringLiteral("Field '%1' not found").arg(field->FieldName()),
                                 fieldsText(QStringLiteral("falta o campo '%1'").arg(field->FieldName())));
        const FieldDef& def = schema.fields[index];
        if (def.type != field->DataType())
            throw EFieldMismatch(
                QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                    .arg(field->FieldName(), FieldTypeName(field->DataType()), FieldTypeName(def.type)),
                fieldsText(QStringLiteral("o campo '%1' não é do tipo que o programa espera").arg(field->FieldName())));
        if (def.type == TFieldType::ftString && def.size != field->Size())
            throw EFieldMismatch(QStringLiteral("Size mismatch for field '%1', expecting: %2 actual: %3")
                                     .arg(field->FieldName())
                                     .arg(field->Size())
                                     .arg(def.size),
                                 fieldsText(QStringLiteral("o campo '%1' tem %2 caracteres, o programa espera %3")
                                                .arg(field->FieldName())
                                                .arg(def.size)
                                                .arg(field->Size())));
        field->m_fileIndex = index;
    }
}

// Fields made by bindFields are destroyed, so a pointer to one is no longer valid after Close.
// Declared fields stay, and with index -1 fieldValue reads them as empty.
void TTable::unbindFields()
{
    if (m_dynamicFields) {
        m_fields.clear();
        m_dynamicFields = false;
    }
    for (const std::unique_ptr<TField>& field : m_fields)
        field->m_fileIndex = -1;
}

void TTable::adoptField(TField* field)
{
    if (Active())
        throw EDatabaseError(
            QStringLiteral("Os campos de %1 só podem ser declarados com a tabela fechada.").arg(m_tableName));
    m_fields.emplace_back(field);
}

TField* TTable::FindField(const QString& name) const
{
    for (const std::unique_ptr<TField>& field : m_fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

QString TTable::fieldsText(const QString& why) const
{
    const QString file = m_file ? QDir::toNativeSeparators(m_file->path()) : m_tableName;
    return QStringLiteral("A tabela %1 não tem os campos que o programa espera: %2. Verifique-a com livrocaixa-admin "
                          "check e restaure uma cópia de segurança que os tenha.")
        .arg(file, why);
}

TField* TTable::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        throw EFieldMismatch(QStringLiteral("Field '%1' not found").arg(name),
                             fieldsText(QStringLiteral("falta o campo '%1'").arg(name)));
    return field;
}

// ---- the order of the rows

OrderSpec TTable::orderFor(const QString& indexName, const QString& fieldNames, int* keyField) const
{
    // An index name wins over field names; with neither, the rows go by row number and the search
    // key is the auto-increment field, or a negative number when there is none.
    const TableSchema& schema = m_file->schema();
    QStringList keyFields;
    bool folded = false;
    if (!indexName.isEmpty()) {
        const IndexDef* index = schema.index(indexName);
        if (!index)
            throw EDatabaseError(QStringLiteral("O índice '%1' não existe em %2.").arg(indexName, m_tableName));
        keyFields = index->fields;
        folded = index->caseInsensitive;
    } else if (!fieldNames.isEmpty()) {
        for (const QString& name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keyFields << name.trimmed();
        // Field names take their letter folding from an index that starts with the same fields:
        // "Nome" matches an index on Nome and Data. When several match, the last one decides; when
        // none does, the order is not folded.
        for (const IndexDef& index : schema.indexes)
            if (index.fields.mid(0, keyFields.size())
                    .join(QLatin1Char(';'))
                    .compare(keyFields.join(QLatin1Char(';')), Qt::CaseInsensitive)
                == 0)
                folded = index.caseInsensitive;
    }
    // Folding applies to the first part alone. An index on Data and Numero, with Numero
    // auto-increment, ends as the one part Data; an index on Numero alone ends with no parts,
    // which is the order by row number. keyField still gets the first field as named, whether or
    // not its part was dropped.
    OrderSpec order;
    for (qsizetype i = 0; i < keyFields.size(); ++i) {
        const int field = schema.fieldIndex(keyFields[i]);
        if (field < 0)
            throw EFieldMismatch(QStringLiteral("Field '%1' not found").arg(keyFields[i]),
                                 fieldsText(QStringLiteral("falta o campo '%1'").arg(keyFields[i])));
        order.parts.push_back({field, i == 0 && folded});
    }
    // The row number closes every key; a trailing auto-increment field is it.
    while (!order.parts.empty() && schema.fields[order.parts.back().field].type == TFieldType::ftAutoInc)
        order.parts.pop_back();
    *keyField = keyFields.isEmpty() ? schema.autoIncField() : schema.fieldIndex(keyFields.first());
    return order;
}

void TTable::reorder(qint64 keepRowid)
{
    buildOrder();
    m_recordLoaded = false;
    if (viewEmpty()) {
        m_pos = 0;
        return;
    }
    const size_t found = keepRowid < 0 ? RowOrder::npos : m_reader->rows().positionOf(keepRowid);
    if (found == RowOrder::npos && keepRowid >= 0 && m_reader->partlyRead()) {
        // Maybe among the rows not read yet: found when its place is asked for.
        m_reader->locateLater(keepRowid, std::min(m_pos, viewSize() - 1));
        return;
    }
    // A row no longer in the view leaves the cursor at the same place, or on the last row: place 9
    // in a view of 5 rows becomes 4. The view is not empty here, so size minus one cannot wrap.
    m_pos = found != RowOrder::npos ? found : std::min(m_pos, viewSize() - 1);
    m_reader->ensureRow(m_pos);
}

// ---- the order of the rows, read in parts (table_order_reader.h)

size_t TTable::viewSize() const
{
    // The size of the view, which may be more than rows() holds while the order is still being
    // read. Code about to index rows() calls ensureRow or readWholeOrder first.
    return m_reader->size();
}

bool TTable::viewEmpty() const
{
    return m_reader->empty();
}

void TTable::buildOrder()
{
    const bool filtering = m_filtered && !m_filter.isEmpty();
    m_reader->read(ViewKey{m_order, filtering ? m_filterText : QString()}, m_filter);
}

qint64 TTable::currentRowId() const
{
    return m_reader->currentRowId();
}

bool TTable::passes(const Record& row) const
{
    if (!m_filtered || m_filter.isEmpty())
        return true;
    const TableSchema& schema = m_file->schema();
    std::vector<RawValue> values;
    for (const int field : m_filter.fields())
        values.push_back(RawFromValue(row[size_t(field)], schema.fields[field].type));
    return m_filter.matches(values);
}

// ---- moves

void TTable::setFlags(bool bof, bool eof)
{
    m_bof = bof;
    m_eof = eof;
}

void TTable::moveTo(size_t position)
{
    // The place must already be read into rows(). Both flags are cleared even on the first or last
    // row: Next and Prior set them when a step would go past an end.
    Q_ASSERT(position < m_reader->rows().size());
    m_pos = position;
    m_recordLoaded = false;
    setFlags(false, false);
    notifyMoved();
}

void TTable::First()
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    // A row still waiting for its place would otherwise pull the cursor back to it.
    m_reader->forgetLocate();
    m_pos = 0;
    m_recordLoaded = false;
    setFlags(true, viewEmpty());
    notifyMoved();
}

void TTable::Last()
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    m_reader->readWholeOrder();
    m_pos = m_reader->rows().empty() ? 0 : m_reader->rows().size() - 1;
    m_recordLoaded = false;
    setFlags(m_reader->rows().empty(), true);
    notifyMoved();
}

void TTable::Next()
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    if (m_eof)
        return;
    // The current row may be known by number but not yet by place; its place is needed before
    // counting on from it. ensureRow then reads far enough for the next one. With 3 rows and the
    // cursor at 2, place 3 is not there: the end flag is set and the cursor stays at 2.
    m_reader->locateCurrent();
    m_reader->ensureRow(m_pos + 1);
    if (m_pos + 1 < m_reader->rows().size()) {
        moveTo(m_pos + 1);
    } else {
        setFlags(false, true);
        notifyMoved();
    }
}

void TTable::Prior()
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    if (m_bof)
        return;
    m_reader->locateCurrent();
    if (m_pos > 0 && !m_reader->rows().empty()) {
        moveTo(m_pos - 1);
    } else {
        setFlags(true, false);
        notifyMoved();
    }
}

RawValue TTable::keyValue(const QString& text, KeySearch search) const
{
    if (m_keyField < 0)
        throw EDatabaseError(QStringLiteral("A tabela %1 não tem índice para a busca.").arg(m_tableName));
    if (text.isEmpty())
        return {};
    const FieldDef& def = m_file->schema().fields[m_keyField];
    switch (def.type) {
    case TFieldType::ftString: {
        // An exact search cuts the text to the field's size: for size 5, "ABCDEF" is sought as
        // "ABCDE". The nearest search keeps it whole.
        const QString key = search == KeySearch::Exact ? text.left(def.size) : text;
        // The key must be folded just as the order's first part is, or the binary search would
        // compare unlike texts. byRowId is tested first because such an order has no first part.
        const bool folded = !m_order.byRowId() && m_order.parts.front().folded;
        const QByteArray bytes = (folded ? FoldText(key) : key).toUtf8();
        if (bytes.isEmpty())
            return {};
        return bytes;
    }
    case TFieldType::ftDate: {
        const QDate date = StrToDate(text);
        if (!date.isValid())
            return {};
        return date.toJulianDay();
    }
    case TFieldType::ftFloat:
        return StrToFloat(text);
    case TFieldType::ftAutoInc:
        return StrToInt(text);
    }
    return {};
}

void TTable::FindNearest(const QString& value)
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    const RawValue key = keyValue(value, KeySearch::Nearest);
    // The empty key sorts first: the first row, read already.
    if (!IsNullRaw(key))
        m_reader->readWholeOrder();
    if (viewEmpty())
        return;
    if (IsNullRaw(key)) {
        m_reader->forgetLocate();
        moveTo(0);
        return;
    }
    // The first row whose key is not less than the one sought. With keys 10, 20 and 30, 15 lands
    // on 20; 40 gives place 3, past the end, and is brought back to the last row.
    const size_t found = m_reader->rows().lowerBoundFirst(key, m_reader->keyReader());
    moveTo(std::min(found, m_reader->rows().size() - 1));
}

bool TTable::FindKey(const QString& value)
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    const RawValue key = keyValue(value, KeySearch::Exact);
    m_reader->readWholeOrder();
    if (m_reader->rows().empty())
        return false;
    const size_t found = m_reader->rows().lowerBoundFirst(key, m_reader->keyReader());
    if (found >= m_reader->rows().size())
        return false;
    // The lower bound may be a row with a greater key, so the key is compared: 15 among 10, 20 and
    // 30 stops at 20 and is not found. A failed search does not move the cursor.
    const SortKey at = m_reader->keyOf(m_reader->rows().at(found));
    const RawValue first = m_order.byRowId() ? RawValue(at.rowid) : at.parts.front();
    if (CompareRaw(first, key) != 0)
        return false;
    moveTo(found);
    return true;
}

int TTable::RecordCount() const
{
    return Active() ? int(viewSize()) : 0;
}

int TTable::RowCount() const
{
    // A row being inserted is shown after the last one and is not in rows() until it is posted, so
    // it adds one. RecNo gives it that place: with 5 rows, place 5.
    return RecordCount() + (m_state == TDataSetState::dsInsert ? 1 : 0);
}

int TTable::RecNo() const
{
    if (!Active())
        return -1;
    if (m_state == TDataSetState::dsInsert)
        return int(m_reader->rows().size());
    if (viewEmpty())
        return -1;
    // Finding the current row's place reads rows, not what the table shows.
    m_reader->locateCurrent();
    return int(m_pos);
}

void TTable::MoveTo(int position)
{
    const CursorStateCheck check(*this);
    checkActive();
    // Checked before the edit is ended, so asking for the current row or a place out of range
    // leaves a pending edit alone.
    if (position == RecNo() || position < 0 || position >= int(viewSize()))
        return;
    if (m_state == TDataSetState::dsBrowse) {
        m_reader->ensureRow(size_t(position));
        if (size_t(position) < m_reader->rows().size())
            moveTo(size_t(position));
        return;
    }
    // Ending the edit may move rows; the target is the row, not the place.
    const qint64 target = m_reader->rows().at(size_t(position));
    checkBrowseMode();
    const size_t found = m_reader->rows().positionOf(target);
    if (found != RowOrder::npos)
        moveTo(found);
}

// ---- edits

void TTable::setState(TDataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notifyState();
}

void TTable::loadCurrent() const
{
    // Lazy, so that moving through the rows reads just those whose values are asked for. Edit and
    // Append leave m_recordLoaded set, which protects the typed values from being read over.
    if (m_recordLoaded || m_state == TDataSetState::dsInactive || viewEmpty())
        return;
    Q_ASSERT(m_reader->located() || m_pos < m_reader->rows().size());
    m_record = m_file->readRow(currentRowId(), TableFile::RowCache::Bypass);
    m_recordLoaded = true;
}

const Record& TTable::activeRecord() const
{
    // A RowScope's row comes before the cursor's own, so that fields read the row being drawn.
    // While editing or inserting, m_record holds the typed values and is returned without a load.
    if (m_display)
        return *m_display;
    if (!Active())
        return kEmptyRecord;
    if (m_state == TDataSetState::dsBrowse) {
        if (viewEmpty())
            return kEmptyRecord;
        loadCurrent();
    }
    return m_record;
}

const QVariant& TTable::fieldValue(int fileIndex) const
{
    const Record& record = activeRecord();
    if (fileIndex < 0 || size_t(fileIndex) >= record.size())
        return kEmptyValue;
    return record[size_t(fileIndex)];
}

void TTable::setFieldValue(TField* field, const QVariant& value)
{
    checkActive();
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("A tabela %1 não está em modo de edição ou inclusão.").arg(m_tableName));
    if (field->ReadOnly())
        throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(field->FieldName()));
    // Changes the copy in memory; the file gets it at Post. An assignment counts as a change even
    // when the value is the same, and makes checkBrowseMode post instead of cancel.
    m_record[size_t(field->m_fileIndex)] = value;
    m_modified = true;
    notifyData(field);
}

void TTable::updateRecord()
{
    const std::vector<TDataSource*> sources = m_sources;
    for (TDataSource* source : sources)
        source->writeBack();
}

void TTable::checkBrowseMode()
{
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    // The sources write back what they still hold first, since that can set m_modified. An edit
    // with no change is then cancelled, so an untouched new row is not stored.
    updateRecord();
    if (m_modified)
        Post();
    else
        Cancel();
}

void TTable::Append()
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    m_reader->readWholeOrder();
    // Read after readWholeOrder, which settles the place of a row still being located. Cancel goes
    // back to this place.
    m_insertReturn = m_pos;
    m_record.assign(size_t(m_file->schema().fields.size()), QVariant());
    m_recordLoaded = true;
    m_original.clear();
    m_modified = false;
    setFlags(false, true);
    setState(TDataSetState::dsInsert);
    notifyLayout();
    notifyMoved();
}

void TTable::Edit()
{
    const CursorStateCheck check(*this);
    checkActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return;
    m_reader->readWholeOrder();
    if (m_reader->rows().empty()) {
        Append();
        return;
    }
    loadCurrent();
    // The values before the edit: Cancel restores them, Post passes them to updateRow, and
    // placeAfterPost compares keys with them.
    m_original = m_record;
    m_modified = false;
    setState(TDataSetState::dsEdit);
}

void TTable::Post()
{
    const CursorStateCheck check(*this);
    checkActive();
    if (m_state == TDataSetState::dsBrowse)
        return;
    updateRecord();
    const bool wasInsert = m_state == TDataSetState::dsInsert;
    // Asked before the write, because the write changes the file's stamp. If the view was in step
    // with the file, markSynced keeps it so, and Refresh does not take this table's own write for
    // another's and read the order again.
    const bool inSync = m_reader->inSyncBefore();
    qint64 rowid = 0;
    if (wasInsert) {
        // Inserted from a copy: if insertRow throws, m_record still holds what was typed and the
        // state stays dsInsert. On success the copy comes back with whatever insertRow changed in
        // it.
        Record row = m_record;
        rowid = m_file->insertRow(row);
        m_record = std::move(row);
    } else {
        rowid = m_reader->rows().at(m_pos);
        m_file->updateRow(rowid, m_original, m_record);
    }
    m_reader->markSynced(inSync);
    m_lastPost = std::make_unique<LastPost>(LastPost{m_file->batchNumber(), rowid, wasInsert, m_record});
    const Record before = std::move(m_original);
    m_original.clear();
    m_modified = false;
    m_state = TDataSetState::dsBrowse;
    placeAfterPost(rowid, before, wasInsert);
    notifyState();
}

void TTable::Commit()
{
    const CursorStateCheck check(*this);
    checkActive();
    // Taken before the commit, to name the batch being written. After a failure the row is
    // restored just when it was posted in that batch and no new edit has begun since; after a
    // success it is no longer needed.
    const quint64 batch = m_file->batchNumber();
    try {
        m_file->commitNow();
    } catch (const EStorageError&) {
        if (m_lastPost && m_lastPost->batch == batch && m_state == TDataSetState::dsBrowse)
            restoreLastPost();
        m_lastPost.reset();
        throw;
    }
    m_lastPost.reset();
}

// The file was rolled back (fileRolledBack has read the rows again): the
// row posted last goes back to the state it was posted from, with the
// values it was posted with, so that saving again stores it.
void TTable::restoreLastPost()
{
    Record typed = std::move(m_lastPost->record);
    const size_t position = m_reader->rows().positionOf(m_lastPost->rowid);
    m_recordLoaded = true;
    m_modified = true;
    // A row inserted and then edited in the same batch has wasInsert false, yet the roll-back took
    // it away; the missing position sends it here too.
    if (m_lastPost->wasInsert || position == RowOrder::npos) {
        m_record = std::move(typed);
        backToInsert(m_reader->rows().empty() ? 0 : std::min(m_pos, m_reader->rows().size() - 1));
        notifyLayout();
        notifyMoved();
        return;
    }
    m_pos = position;
    // The file holds the values from before the lost post, so these are the ones the next Post
    // must start from.
    m_original = m_file->readRow(m_lastPost->rowid, TableFile::RowCache::Bypass);
    m_record = std::move(typed);
    setFlags(false, false);
    setState(TDataSetState::dsEdit);
    notifyLayout();
    notifyMoved();
}

// Rows this table posted in a batch that never reached the disk are gone:
// the order is read again from the file. A row being edited keeps what was
// typed into it; one that the roll-back took away is a new row again.
void TTable::fileRolledBack()
{
    const CursorStateCheck check(*this);
    const bool editing = m_state == TDataSetState::dsEdit;
    const std::optional<qint64> located = m_reader->located();
    const qint64 current = viewEmpty() ? -1
                           : located   ? *located
                                       : m_reader->rows().at(std::min(m_pos, m_reader->rows().size() - 1));
    reorder(current);
    m_reader->readWholeOrder();
    if (m_state == TDataSetState::dsBrowse) {
        setFlags(m_reader->rows().empty(), m_reader->rows().empty());
        notifyLayout();
        return;
    }
    m_recordLoaded = true;
    const size_t position = current < 0 ? RowOrder::npos : m_reader->rows().positionOf(current);
    if (editing && position != RowOrder::npos) {
        // The stored values may have gone back with the batch, so the ones the edit started from
        // are read again; what was typed stays in m_record.
        m_original = m_file->readRow(current, TableFile::RowCache::Bypass);
    } else if (editing) {
        backToInsert(m_pos);
    } else {
        m_insertReturn = std::min(m_insertReturn, m_reader->rows().empty() ? 0 : m_reader->rows().size() - 1);
    }
    notifyLayout();
}

// The row in m_record is no longer in the file: it becomes a new row, with
// what was typed into it and its number still to be given.
void TTable::backToInsert(size_t insertReturn)
{
    if (const int autoInc = m_file->schema().autoIncField(); autoInc >= 0)
        m_record[size_t(autoInc)] = QVariant();
    // There are no earlier values: the next Post goes through insertRow. m_modified is set so that
    // leaving the row posts it instead of dropping it.
    m_original.clear();
    m_insertReturn = insertReturn;
    m_modified = true;
    setFlags(false, true);
    setState(TDataSetState::dsInsert);
}

void TTable::placeAfterPost(qint64 rowid, const Record& before, bool wasInsert)
{
    // An edited row is the current one and was posted from the values it had.
    Q_ASSERT(wasInsert
             || (m_pos < m_reader->rows().size() && m_reader->rows().at(m_pos) == rowid
                 && before.size() == m_record.size()));
    const bool visible = passes(m_record);
    if (!wasInsert) {
        bool keyChanged = false;
        for (const KeyPartSpec& part : m_order.parts)
            keyChanged =
                keyChanged || !m_file->sameValue(part.field, before[size_t(part.field)], m_record[size_t(part.field)]);
        if (visible && !keyChanged) {
            m_recordLoaded = true;
            setFlags(false, false);
            notifyData(nullptr);
            return;
        }
        // Taken out before the search: the file already has the new key, so at its old place the
        // row would break the sorted order that lowerBound relies on. With 10, 20 and 30, and 10
        // changed to 25, 20 and 30 remain, 25 goes to place 1 and the cursor follows it.
        m_reader->rows().erase(m_pos);
    }
    if (visible) {
        m_pos = m_reader->rows().lowerBound(m_file->sortKeyOf(m_order, rowid, m_record), m_reader->keyReader());
        m_reader->rows().insert(m_pos, rowid);
        m_recordLoaded = true;
    } else {
        // The row left the view (a filter it no longer passes): the row after
        // it becomes current.
        if (wasInsert)
            m_pos = m_insertReturn;
        m_pos = m_reader->rows().empty() ? 0 : std::min(m_pos, m_reader->rows().size() - 1);
        m_recordLoaded = false;
    }
    setFlags(m_reader->rows().empty(), m_reader->rows().empty());
    notifyLayout();
}

void TTable::Cancel()
{
    const CursorStateCheck check(*this);
    checkActive();
    if (m_state == TDataSetState::dsBrowse)
        return;
    const bool wasInsert = m_state == TDataSetState::dsInsert;
    if (wasInsert) {
        m_record.clear();
        m_recordLoaded = false;
        m_pos = m_reader->rows().empty() ? 0 : std::min(m_insertReturn, m_reader->rows().size() - 1);
    } else {
        m_record = m_original;
        m_recordLoaded = true;
    }
    m_original.clear();
    m_modified = false;
    setFlags(m_reader->rows().empty(), m_reader->rows().empty());
    setState(TDataSetState::dsBrowse);
    if (wasInsert)
        notifyLayout();
    else
        notifyData(nullptr);
}

void TTable::Delete()
{
    const CursorStateCheck check(*this);
    checkActive();
    // A row being inserted is not in the file yet, so deleting it is a cancel. A row being edited
    // is deleted without posting the edit.
    if (m_state == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    m_reader->readWholeOrder();
    if (m_reader->rows().empty())
        throw EDatabaseError(QStringLiteral("Não há registro para excluir: a tabela %1 está vazia.").arg(m_tableName));
    if (m_beforeDelete)
        m_beforeDelete(this);
    const qint64 rowid = m_reader->rows().at(m_pos);
    const bool inSync = m_reader->inSyncBefore();
    m_file->deleteRow(rowid);
    m_reader->markSynced(inSync);
    m_original.clear();
    m_modified = false;
    m_reader->rows().erase(m_pos);
    // The next row slides into the same place. Deleting place 2 of 3 leaves two rows, so the
    // cursor goes to place 1.
    if (!m_reader->rows().empty() && m_pos >= m_reader->rows().size())
        m_pos = m_reader->rows().size() - 1;
    m_recordLoaded = false;
    setFlags(m_reader->rows().empty(), m_reader->rows().empty());
    setState(TDataSetState::dsBrowse);
    notifyLayout();
}

void TTable::SetFieldForRows(TField* field, const std::vector<RowValue>& values, size_t stride,
                             const WriteProgress& progress)
{
    const CursorStateCheck check(*this);
    checkFieldWrite(field);
    m_reader->readWholeOrder();
    // Places become row numbers before the write, since the write may move rows. They are sorted
    // by row number, the order SetFieldForRowIds asks of its callers: places 0 and 1 with row
    // numbers 7 and 3 are written as 3, 7.
    std::vector<TableFile::FieldWrite> writes;
    writes.reserve(values.size());
    for (const RowValue& v : values) {
        Q_ASSERT(v.position >= 0 && size_t(v.position) < m_reader->rows().size());
        writes.push_back({m_reader->rows().at(size_t(v.position)), v.value});
    }
    std::sort(writes.begin(), writes.end(),
              [](const TableFile::FieldWrite& a, const TableFile::FieldWrite& b) { return a.rowid < b.rowid; });
    writeField(field, writes, stride, progress);
}

void TTable::SetFieldForRowIds(TField* field, const std::vector<TableFile::FieldWrite>& writes, size_t stride,
                               const WriteProgress& progress)
{
    const CursorStateCheck check(*this);
    checkFieldWrite(field);
    Q_ASSERT(std::is_sorted(
        writes.begin(), writes.end(),
        [](const TableFile::FieldWrite& a, const TableFile::FieldWrite& b) { return a.rowid < b.rowid; }));
    writeField(field, writes, stride, progress);
}

void TTable::checkFieldWrite(TField* field)
{
    checkActive();
    checkBrowseMode();
    Q_ASSERT(field->DataSet() == this);
    if (field->ReadOnly())
        throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(field->FieldName()));
}

void TTable::writeField(TField* field, const std::vector<TableFile::FieldWrite>& writes, size_t stride,
                        const WriteProgress& progress)
{
    const bool inSync = m_reader->inSyncBefore();
    m_file->updateField(field->m_fileIndex, writes, stride, progress);
    m_reader->markSynced(inSync);
    m_recordLoaded = false;
    // A key or filter field moves rows: the view is read again.
    const std::vector<int> filterFields = m_filtered ? m_filter.fields() : std::vector<int>();
    bool moves = std::find(filterFields.begin(), filterFields.end(), field->m_fileIndex) != filterFields.end();
    for (const KeyPartSpec& part : m_order.parts)
        moves = moves || part.field == field->m_fileIndex;
    // When the field is in neither the filter nor the key, the rows keep their places and the
    // order is not read again.
    if (moves)
        reorder(m_reader->rows().empty() ? -1 : m_reader->rows().at(m_pos));
    notifyLayout();
}

void TTable::Refresh()
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    const qint64 current = viewEmpty() ? -1 : currentRowId();
    // An equal stamp means the file is as this view last knew it, so the order stands. The current
    // row is loaded again in either case.
    if (!(m_file->stamp() == m_reader->synced()))
        reorder(current);
    m_recordLoaded = false;
    setFlags(viewEmpty(), viewEmpty());
    notifyLayout();
}

void TTable::EmptyTable()
{
    const CursorStateCheck check(*this);
    if (!Active()) {
        AcquireTableFile(filePath())->deleteAllRows();
        return;
    }
    checkBrowseMode();
    m_reader->stopReading(); // the rest is not read before the rows go
    m_file->deleteAllRows();
    m_reader->emptied();
    m_pos = 0;
    m_recordLoaded = false;
    setFlags(true, true);
    notifyLayout();
}

void TTable::RegenerateIndexes()
{
    const CursorStateCheck check(*this);
    checkActive();
    checkBrowseMode();
    m_reader->readWholeOrder();
    const qint64 current = m_reader->rows().empty() ? -1 : m_reader->rows().at(m_pos);
    m_file->regenerateIndexes();
    reorder(current);
    notifyLayout();
}

// ---- grids and reports

TTable::RowScope::RowScope(TTable& table, int position) : m_table(table), m_previous(table.m_display)
{
    const Record* shown = &kEmptyRecord;
    // The cursor's own row is taken from activeRecord, so typed values show before they are
    // posted, and a row being inserted shows at the place after the last.
    if (position == table.RecNo()) {
        table.m_display = nullptr; // the current row itself, not an outer scope's
        try {
            shown = &table.activeRecord();
        } catch (const EDatabaseError&) {
            shown = &kEmptyRecord; // deleted by another program meanwhile: shows empty
        }
    } else if (table.Active() && position >= 0 && size_t(position) < table.viewSize()) {
        try {
            table.m_reader->ensureRow(size_t(position));
            // The scope owns this row and m_display points to it, so fields read it just while the
            // scope lives.
            m_row = table.m_file->readRow(table.m_reader->rows().at(size_t(position)));
            shown = &m_row;
        } catch (const EDatabaseError&) {
            shown = &kEmptyRecord; // deleted by another program meanwhile: shows empty
        }
    }
    table.m_display = shown;
}

TTable::RowScope::~RowScope()
{
    // Scopes may nest, and each gives back what it found; they must end in the reverse order of
    // their start.
    m_table.m_display = m_previous;
}

CopiedRows TTable::emptyCopy(const QList<TField*>& fields, std::vector<int>* columns) const
{
    CopiedRows copy;
    for (const TField* field : fields) {
        Q_ASSERT(field->DataSet() == this);
        copy.addColumn(field->FieldName(), field->Format());
        columns->push_back(field->m_fileIndex);
    }
    return copy;
}

CopiedRows TTable::CopyRows(const QList<TField*>& fields)
{
    checkActive();
    std::vector<int> columns;
    CopiedRows copy = emptyCopy(fields, &columns);
    m_reader->readWholeOrder();
    // Read from the file in view order; values typed but not yet posted are not in the copy.
    m_file->readRows(copy, m_reader->rows().rowIds(), columns);
    return copy;
}

std::shared_ptr<const RowsReader> TTable::ReadRows(const QList<TField*>& fields)
{
    checkActive();
    std::vector<int> columns;
    CopiedRows layout = emptyCopy(fields, &columns);
    std::shared_ptr<TableFile> reader;
    m_reader->readWholeOrder();
    if (!m_reader->rows().empty()) {
        // What this connection wrote is committed first, so that the
        // reader's transaction sees the file as the view shows it.
        m_file->commit();
        reader = TableFile::openReader(m_file->path(), Session.Passwords());
        reader->beginRead();
    }
    return std::make_shared<const RowsReader>(std::move(reader), m_reader->rows().rowIds(), std::move(columns),
                                              std::move(layout));
}

// ---- notifications

void TTable::notifyState()
{
    for (TDataSource* source : m_sources)
        emit source->stateChanged(m_state);
}

void TTable::notifyData(TField* field)
{
    for (TDataSource* source : m_sources)
        emit source->dataChanged(field);
}

void TTable::notifyMoved()
{
    for (TDataSource* source : m_sources) {
        // Moving changes the shown values too, hence the second signal, where a null field stands
        // for the whole record.
        emit source->recordMoved();
        emit source->dataChanged(nullptr);
    }
}

void TTable::notifyLayout()
{
    for (TDataSource* source : m_sources)
        emit source->layoutChanged();
}
