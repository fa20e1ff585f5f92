#pragma once
// The FILCONAD invoice summary file that retail chains ask for: one fixed-width line of 249
// characters a listed invoice with its numbers, date, total and up to four VAT rates, written
// anew as "FILCONAD-YYYY-MM-DD.txt" in the FILCONAD folder.
#include <QDate>
#include <QList>
#include <QString>

#include "documents/document_value.h"
#include "summaries/summary_list.h"

namespace summaries {

inline constexpr int kFilconadLineWidth = 249;

// "FILCONAD-" + year + "-" + month + "-" + day + ".txt".
QString FilconadFileName(const QDate& day);
// The line of a document's header, by its kind's numbering (alphanumeric numbers or not).
QString FilconadLineOf(const documents::Document& document, bool alphanumericNumbers);
// Asks, then writes the line of every listed document of the scope's kind the user may see (refs
// with a number and a year), each read as a value (one that cannot be read is reported and left
// out), the numbering of the scope's kind and series; says "Fine scrittura su file"; false when
// not confirmed or not written.
bool WriteFilconadSummaryOf(const SummaryScope& scope, const QList<SummaryDocumentRef>& refs);

}  // namespace summaries
