#pragma once
// A CSV file's bytes written to a file the user named, whole or not at all: it is
// written aside and moved into place, so a failure leaves no half-written
// file and an earlier file of that name as it was.

#include <QByteArray>
#include <QString>

// Raises Exception, with the cause in Portuguese, when the file cannot be
// written.
void WriteCsvFile(const QString& fileName, const QByteArray& csv);
