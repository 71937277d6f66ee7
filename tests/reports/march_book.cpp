/*
 * Adds six entries before, in and after March 2001, not in date order.
 */
#include "march_book.h"

#include "installation.h"

void AddMarchBook(Installation& tables)
{
    tables.addEntry("10/01/2001", "Depósito inicial", 1000, 0, 1000);
    tables.addEntry("20/02/2001", "Venda de fevereiro", 234.5, 0, 1234.5);
    // The stored balance runs by date: 1234.5 - 300 = 934.5 on 01/03, then + 500.
    tables.addEntry("05/03/2001", "Venda de março", 500, 0, 1434.5);
    tables.addEntry("01/03/2001", "Aluguel de março", 0, 300, 934.5);
    tables.addEntry("31/03/2001", "Fornecedor", 0, 80.25, 1354.25);
    tables.addEntry("02/04/2001", "Venda de abril", 1234.5, 0, 2588.75);
}
