#include "platform/table/table_file_pool.h"

#include "platform/table/session.h"
#include "platform/table/table_file.h"

#include <QFileInfo>

#include <map>

namespace {

std::map<QString, std::shared_ptr<TableFile>>& openFiles() {
    static std::map<QString, std::shared_ptr<TableFile>> files; // by absolute path
    return files;
}

} // namespace

std::shared_ptr<TableFile> AcquireTableFile(const QString& path) {
    const QString key = QFileInfo(path).absoluteFilePath();
    auto& files = openFiles();
    if (auto it = files.find(key); it != files.end() && QFileInfo::exists(key))
        return it->second;
    std::shared_ptr<TableFile> file = TableFile::open(key, Session.Passwords());
    files[key] = file;
    return file;
}

void ReleaseIdleTableFiles() {
    auto& files = openFiles();
    for (auto it = files.begin(); it != files.end();) {
        if (it->second.use_count() == 1)
            it = files.erase(it);
        else
            ++it;
    }
}
