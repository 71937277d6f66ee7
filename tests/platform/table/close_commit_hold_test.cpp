// Closing a table inside a CloseCommitHold leaves the rows in the file's
// batch until the hold's Release (or the event loop) commits them; what
// another connection sees tells whether they reached the disk.

#include "platform/table/commit_scheduler.h"
#include "platform/table/session.h"
#include "table_fixture.h"

namespace {

class CloseCommitHoldTest : public EachStorage {
protected:
    // Rows of the file as committed, read through a connection of its own.
    qint64 committedRows()
    {
        const std::shared_ptr<TableFile> reader = TableFile::openReader(path, Session.Passwords());
        reader->beginRead();
        return reader->rowCount();
    }

    void addAndClose(TTable& t, const char* history)
    {
        t.Open();
        addEntry(t, "01/03/2001", history);
        t.Close();
    }
};

TEST_P(CloseCommitHoldTest, ReleaseCommitsWhatTheClosingsLeft)
{
    auto t = openEntries();
    t->Close();
    {
        CloseCommitHold hold;
        addAndClose(*t, "A");
        addAndClose(*t, "B");
        EXPECT_EQ(committedRows(), 0);
        hold.Release();
        EXPECT_EQ(committedRows(), 2);
    }
    addAndClose(*t, "C");
    EXPECT_EQ(committedRows(), 3) << "without a hold, Close commits";
}

TEST_P(CloseCommitHoldTest, WithoutReleaseTheEventLoopCommits)
{
    auto t = openEntries();
    t->Close();
    {
        CloseCommitHold hold;
        addAndClose(*t, "A");
    }
    EXPECT_EQ(committedRows(), 0);
    CommitPendingWrites();
    EXPECT_EQ(committedRows(), 1);
}

TEST_P(CloseCommitHoldTest, NestedHoldsCommitAtTheOutermost)
{
    auto t = openEntries();
    t->Close();
    CloseCommitHold outer;
    {
        CloseCommitHold inner;
        addAndClose(*t, "A");
        inner.Release();
    }
    EXPECT_EQ(committedRows(), 0);
    outer.Release();
    EXPECT_EQ(committedRows(), 1);
}

} // namespace

LC_ON_EACH_STORAGE(CloseCommitHoldTest);
