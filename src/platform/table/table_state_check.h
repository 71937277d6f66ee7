#pragma once
// The check of a table's cursor state, in the builds that check
// (LC_STATE_CHECKS: Debug and the test build): made at the start of every
// operation that moves, edits, posts, cancels, opens or closes, it verifies
// when the operation returns that the cursor is in one of the states table.h
// describes, and stops the program naming the rule that does not hold:
//
// - dsInactive: no file, no order being read, Bof and Eof, nothing modified;
// - open: a file; Bof and Eof together exactly when the view is empty;
// - dsBrowse: nothing modified; on an empty view the position is 0; the
//   current position is among the rows read unless the current row is known
//   by number only (the rest of the order unread);
// - dsEdit: the order read whole, the current position among its rows, the
//   row loaded and the row as stored kept beside it, both of the file's width;
// - dsInsert: the order read whole, the row of the file's width, no row as
//   stored, Eof and not Bof, the position to return to among the rows (0 on
//   an empty view).
//
// Every rule is read off members in constant time: a search per keystroke
// stays as fast. An operation that raises is not checked: its error travels
// on. In the other builds the check is an empty object.

class TTable;

class CursorStateCheck {
public:
#ifdef LC_STATE_CHECKS
    explicit CursorStateCheck(const TTable& table);
    ~CursorStateCheck();
    CursorStateCheck(const CursorStateCheck&) = delete;
    CursorStateCheck& operator=(const CursorStateCheck&) = delete;

private:
    static void verify(const TTable& table);

    const TTable& m_table;
    int m_exceptions; // in flight when the operation began
#else
    explicit CursorStateCheck(const TTable&) {}
#endif
};
