#include "data/data_folder.h"

#include "data/table_layouts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSeparator(const QString& folder) {
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    return absolute.endsWith(u'/') ? absolute : absolute + u'/';
}

} // namespace

bool HoldsTables(const QString& folder) {
    for (const TableLayout& layout : InstallationLayouts())
        if (QFileInfo::exists(QDir(folder).filePath(layout.fileName)))
            return true;
    return false;
}

QString UserDataFolder() {
    return withSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/livrocaixa"));
}

QString ChooseDataFolder(const QString& commandLineFolder, const QString& programFolder) {
    if (!commandLineFolder.isEmpty())
        return withSeparator(commandLineFolder);
    if (HoldsTables(programFolder))
        return withSeparator(programFolder);
    return UserDataFolder();
}
