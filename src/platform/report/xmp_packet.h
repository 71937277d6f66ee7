#pragma once
// The XMP metadata packet of a PDF/A-1b file: the PDF/A identification
// (part 1, conformance B) and, in the schemas PDF/A-1 names, the same
// title, author, creator, producer and moment as the document info
// dictionary (InfoDictionary, pdf_metadata.h), which PDF/A requires to
// agree with it. A report's own entries go into a schema of the program's
// (namespace kOwnXmpNamespace, prefix "lc"), described in the packet as a
// PDF/A extension schema so that a validator knows every property.

#include "platform/report/pdf_metadata.h"

#include <QByteArray>

inline constexpr char kOwnXmpNamespace[] = "http://ns.livrocaixa.org/documento/1.0/";

// UTF-8, as PDF/A-1 wants it: no encoding or bytes attribute.
QByteArray XmpPacket(const PdfMetadata& metadata);
