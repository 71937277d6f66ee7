/*
 * Checks a table's cursor when an operation's scope ends. The constructor notes how many
 * exceptions are in flight; the destructor compares that count and, if it is unchanged, has the
 * members tested against the rules of the current state, where the first broken rule ends the
 * program.
 */
#include "platform/table/table_state_check.h"

#ifdef LC_STATE_CHECKS

#include "platform/table/table.h"
#include "platform/table/table_internals.h"
#include "platform/table/table_order_reader.h"

#include <QtGlobal>

#include <exception>

namespace {

void require(const TTable& table, bool holds, const char* rule)
{
    if (!holds)
        qFatal("Estado inconsistente do cursor da tabela %s: %s", qPrintable(table.TableName()), rule);
}

} // namespace

CursorStateCheck::CursorStateCheck(const TTable& table) : m_table(table), m_exceptions(std::uncaught_exceptions()) {}

CursorStateCheck::~CursorStateCheck()
{
    // Compared with the count at the start, not with zero: an operation run during unwinding
    // starts at 1 and is still checked if it ends at 1, while its own exception makes it 2.
    if (std::uncaught_exceptions() == m_exceptions)
        verify(m_table);
}

void CursorStateCheck::verify(const TTable& t)
{
    if (t.m_state == TDataSetState::dsInactive) {
        require(t, !t.m_file, "fechada com o arquivo aberto");
        require(t, !t.m_reader->partlyRead(), "fechada com a ordem sendo lida");
        require(t, t.m_bof && t.m_eof, "fechada sem Bof e Eof");
        require(t, !t.m_modified, "fechada com alteração pendente");
        return;
    }
    // Must come before the width is read, which goes through the file pointer.
    require(t, bool(t.m_file), "aberta sem arquivo");
    const size_t view = t.m_reader->size();
    const size_t read = t.m_reader->rows().size();
    const size_t width = t.m_file->schema().fields.size();
    if (t.m_state == TDataSetState::dsBrowse) {
        require(t, !t.m_modified, "em consulta com alteração pendente");
        // Comparing the two truths tests both directions: three rows with both flags set fails,
        // and so does an empty view with only one set.
        require(t, (t.m_bof && t.m_eof) == (view == 0), "Bof e Eof juntos sem a visão estar vazia, ou o contrário");
        require(t, view != 0 || t.m_pos == 0, "visão vazia com posição");
        require(t, view == 0 || t.m_reader->located() || t.m_pos < read, "posição fora das linhas lidas");
    } else if (t.m_state == TDataSetState::dsEdit) {
        require(t, !t.m_reader->partlyRead(), "em edição com a ordem lida em parte");
        require(t, t.m_pos < read, "em edição fora das linhas");
        require(t, t.m_recordLoaded && t.m_record.size() == width, "em edição sem a linha carregada");
        require(t, t.m_original.size() == width, "em edição sem a linha como gravada");
        require(t, !(t.m_bof && t.m_eof), "em edição com Bof e Eof");
    } else {
        require(t, !t.m_reader->partlyRead(), "em inclusão com a ordem lida em parte");
        require(t, t.m_recordLoaded && t.m_record.size() == width, "em inclusão sem a linha nova");
        require(t, t.m_original.empty(), "em inclusão com uma linha como gravada");
        require(t, t.m_eof && !t.m_bof, "em inclusão sem Eof, ou com Bof");
        // With five rows read the place to return to is 0 to 4; with none the limit becomes 1, so
        // only 0 passes.
        require(t, t.m_insertReturn < std::max<size_t>(read, 1), "em inclusão com a volta fora das linhas");
    }
}

#endif
