// livrocaixa-admin check PASTA: opens each table of the installation and
// says, in Portuguese, what is wrong with its fields, indexes or file.

#include "admin_command.h"
#include "installation.h"

#include "data/table_layouts.h"
#include "platform/table/errors.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

QStringList fieldProblems(const TableSchema& expected, const TableSchema& found) {
    QStringList problems;
    for (const FieldDef& field : expected.fields) {
        const int at = found.fieldIndex(field.name);
        if (at < 0) {
            problems << QStringLiteral("falta o campo '%1'").arg(field.name);
            continue;
        }
        const FieldDef& actual = found.fields[at];
        if (actual.type != field.type)
            problems << QStringLiteral("o campo '%1' é do tipo %2, devia ser %3")
                            .arg(field.name, FieldTypeName(actual.type), FieldTypeName(field.type));
        else if (field.type == TFieldType::ftString && actual.size != field.size)
            problems << QStringLiteral("o campo '%1' tem tamanho %2, devia ter %3").arg(field.name).arg(actual.size).arg(field.size);
    }
    return problems;
}

QStringList indexProblems(const TableSchema& expected, const TableSchema& found) {
    QStringList problems;
    for (const IndexDef& index : expected.indexes) {
        const IndexDef* actual = found.index(index.name);
        if (!actual)
            problems << QStringLiteral("falta o índice '%1'").arg(index.name);
        else if (actual->fields.join(QLatin1Char(',')).compare(index.fields.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0 ||
                 actual->caseInsensitive != index.caseInsensitive)
            problems << QStringLiteral("o índice '%1' não ordena por %2").arg(index.name, index.fields.join(QStringLiteral(", ")));
    }
    return problems;
}

QStringList problemsOf(const QString& path, const TableLayout& layout) {
    std::shared_ptr<TableFile> file;
    try {
        file = AcquireTableFile(path);
    } catch (const EDatabaseError& e) {
        return {e.Message()};
    }
    QStringList problems = fieldProblems(layout.schema, file->schema()) + indexProblems(layout.schema, file->schema());
    for (const QString& line : file->integrityProblems())
        problems << QStringLiteral("arquivo danificado: %1").arg(line);
    if (layout.fileName == kSenhaFile && problems.isEmpty() && file->rowCount() == 0)
        problems << QStringLiteral("nenhuma senha cadastrada: ninguém conseguirá entrar no programa");
    return problems;
}

int runCheck(const AdminArguments& args) {
    const QString dir = RequireFolder(args.At(0));
    UseTablePassword();
    int bad = 0;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString path = QDir(dir).filePath(layout.fileName);
        const QStringList problems = QFileInfo::exists(path)
                                         ? problemsOf(path, layout)
                                         : QStringList{QStringLiteral("o arquivo não existe")};
        if (problems.isEmpty()) {
            std::printf("%s: em ordem\n", layout.fileName.toLocal8Bit().constData());
            continue;
        }
        ++bad;
        for (const QString& problem : problems)
            std::printf("%s: %s\n", layout.fileName.toLocal8Bit().constData(), problem.toLocal8Bit().constData());
    }
    if (bad == 0) {
        std::printf("Todas as tabelas estão em ordem.\n");
        return 0;
    }
    std::printf("Problemas em %d tabela(s).\n", bad);
    return 1;
}

const AdminCommandRegistration kCheck{{
    "check",
    "confere os campos, os índices e os arquivos das tabelas",
    {{"PASTA", "a pasta da instalação"}},
    {},
    runCheck}};

} // namespace
