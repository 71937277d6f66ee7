#pragma once
// The data module: the four tables of the program, their fields and the
// data sources windows bind to. Every window and routine reaches stored
// data through it (the login window's own look-up of the password table is
// the one exception). It is made once, by the form factory after a correct
// password, opens its four tables while it is made, and lives until the
// program ends; it is never shown.
//
// A table that cannot be opened (missing file, wrong table password, a field
// that does not match the file) makes the construction fail with
// EDatabaseError; the form factory then leaves FTabelas unset.

#include "platform/forms/data_module.h"
#include "platform/table/data_source.h"
#include "platform/table/field.h"
#include "platform/table/table.h"

class TFTabelas : public TDataModule {
    Q_OBJECT

public:
    explicit TFTabelas(QObject* owner = nullptr);

    // Components, in creation order; the tables open in this order.
    TTable* EmpresaTbl; // "empresa.db", the company's one row
    TStringField* EmpresaTblNome;
    TStringField* EmpresaTblEndereco;
    TStringField* EmpresaTblBairro;
    TStringField* EmpresaTblCidade;
    TStringField* EmpresaTblUF;
    TStringField* EmpresaTblRegistrojc;
    TStringField* EmpresaTblCGC;
    TStringField* EmpresaTblIEst;
    TDataSource* EmpresaSrc;

    TTable* LancamentoTbl; // "Movtos.DB", the cash entries
    TAutoIncField* LancamentoTblNlancto;
    TDateField* LancamentoTblData;
    TStringField* LancamentoTblHistorico;
    TStringField* LancamentoTblDocto;
    TFloatField* LancamentoTblVrEntrada;
    TFloatField* LancamentoTblVrSaida;
    TFloatField* LancamentoTblVrSaldo; // running balance, written by BringBalancesUpToDate
    TDataSource* LancamentoSrc;

    TTable* TotaisTbl; // "TabTotais.db", the daily totals, rebuilt as a whole
    TFloatField* TotaisTblNLanc;
    TDateField* TotaisTblData;
    TStringField* TotaisTblHistrico; // the field "Histórico"
    TStringField* TotaisTblDocumento;
    TFloatField* TotaisTblVrEntrada;
    TFloatField* TotaisTblVrSaida;
    TFloatField* TotaisTblVrSaldo;
    TDataSource* TotaisSrc;

    TTable* SenhaTbl; // "TabSenha.DB", in "Password" order; serves ReindexTables

    // The entries table the cash book reads: the second table over the
    // entries file of the routine that runs while an entry is being typed in
    // LancamentoTbl (entries_for_routine.h), LancamentoTbl otherwise.
    TTable* ReportedEntries() const;

    // Before-delete confirmations: anything but Yes raises EAbort.
    void EmpresaTblBeforeDelete(TTable* DataSet);
    void LancamentoTblBeforeDelete(TTable* DataSet);

private:
    friend class EntriesForRoutine;
    TTable* m_routineEntries = nullptr; // set by EntriesForRoutine while it has a second table
};

// A second table over "Movtos.DB" with LancamentoTbl's fields, widths,
// formats and mask, closed; no control binds to it.
TTable* NewEntriesTable(QObject* owner);

extern TFTabelas* FTabelas; // set by the form factory, never cleared after
