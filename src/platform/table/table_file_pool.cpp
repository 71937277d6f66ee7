#include "platform/table/table_file_pool.h"

#include "platform/table/server_table_file.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"

#include <QFileInfo>

#include <cstdlib>
#include <map>

namespace {

// Never destroyed by the run-time: a static destructor would run after the
// crypto library's own exit clean-up and commit into freed state. The files
// are committed and closed by closeAtExit instead.
std::map<QString, std::shared_ptr<TableFile>>& openFiles()
{
    static auto* files = new std::map<QString, std::shared_ptr<TableFile>>; // by absolute path
    return *files;
}

void closeAtExit()
{
    openFiles().clear();
}

// Registered after the first file opened, so after the crypto library
// registered its clean-up: exit handlers run in reverse order, and the files
// are committed and closed while that library still works.
void closeFilesAtExit()
{
    static const bool registered = std::atexit(closeAtExit) == 0;
    (void)registered;
}

} // namespace

std::shared_ptr<TableFile> AcquireTableFile(const QString& path)
{
    // A server's table is named by its address, a file by its absolute path.
    const bool onServer = IsServerTablePath(path);
    const QString key = onServer ? path : QFileInfo(path).absoluteFilePath();
    auto& files = openFiles();
    if (auto it = files.find(key); it != files.end() && (onServer || QFileInfo::exists(key)))
        return it->second;
    std::shared_ptr<TableFile> file = TableFile::open(key, Session.Passwords());
    closeFilesAtExit();
    files[key] = file;
    return file;
}

void ReleaseIdleTableFiles()
{
    auto& files = openFiles();
    for (auto it = files.begin(); it != files.end();) {
        if (it->second.use_count() == 1)
            it = files.erase(it);
        else
            ++it;
    }
}
