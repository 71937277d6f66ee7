#pragma once
// A small book around March 2001 for the cash book's tests: entries before,
// inside and after March, not typed in date order, with their running
// balances as the balances tab stores them (1234,5 before 1 March).

class Installation;

void AddMarchBook(Installation& tables);
