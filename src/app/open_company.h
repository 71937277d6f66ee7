#pragma once
// Turning the running program to another company's installation, as
// "Abrir outra empresa..." and the list of the last companies do. In order:
//   1. The folder given (or the folder of a file of it, as Movtos.DB) must
//      exist and hold the tables, or the server address given must name a
//      company the server has, and its lock or hold is taken (refused
//      while another program holds it, with who); the company in use
//      already is said so.
//   2. A report being built or printed is waited for; an entry or the
//      company's data typed and not saved is offered to be saved first;
//      refused, or failing, nothing changes.
//   3. The other company's login is asked for, unless its password table
//      holds the hash of this session's login (login_record.h).
//   4. Every window of the company in use is closed, its tables are closed,
//      the day's backup of a folder is made, and its hold is given up; the other
//      company's tables open in their place and the main window shows
//      again. Both companies go first in the list of the last ones.
// Until step 4 a refusal leaves the company in use as it was. When the
// other company's tables then cannot be opened, the error is shown and the
// former company comes back.

#include <QString>

// True when the other company is now the one in use.
bool OpenOtherCompany(const QString& given);
