/*
 * Builds a report's document properties from its title and the company's name.
 */
#include "reports/company_document.h"

#include "data/tabelas.h"
#include "platform/table/field.h"

ReportDocument CompanyDocument(const QString& title)
{
    ReportDocument document;
    document.author = FTabelas ? FTabelas->EmpresaTblNome->AsString().trimmed() : QString();
    // With an empty name the title stands alone, without a dangling dash.
    document.title = document.author.isEmpty() ? title : title + QStringLiteral(" — ") + document.author;
    document.creator = QStringLiteral("Livro Caixa");
    return document;
}
