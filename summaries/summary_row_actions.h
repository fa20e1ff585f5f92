#pragma once
// The commands of the document summary that act on the document of the current row: making it
// current, the "Confermato" / "No Trasf." marks, deleting it, transferring or duplicating it.
#include <QString>

#include "summaries/summary_list.h"

namespace summaries {

// Makes the row's document the current one (kind, year, series, number) and reads its header;
// false for a row without a positive number or a valid year, or a header that does not read.
bool MakeRowDocumentCurrent(int kind, const SummaryDocumentRef& ref);

enum class MarkButton { Confirmed, NotTransferred };
enum class MarkInvert { Off, On };
enum class MarkAuto { Ask, Auto };
// The mark change of "Confermato" (code 4) or "No Trasf." (code 9) on the current document:
// true when the header changed and was saved (and, for "No Trasf.", the change logged).
bool ChangeDocumentMark(int kind, MarkButton button, MarkInvert invert, MarkAuto autoMode);

// "Cancella il documento" / "Cancella solo gli aggiornamenti" of the row's document.
enum class DeleteScope { WholeDocument, OnlyUpdates };
void DeleteRowDocument(int kind, const SummaryDocumentRef& ref, DeleteScope scope, const QString& partyName);

// Transfer (operation 1), duplication (2) or partial transfer (3) of the row's document into
// the target series; the new document goes to the files of today's year, with a warning when
// the row's document belongs to another year. True when a document was made.
enum class TransferOperation { Transfer = 1, Duplicate = 2, Partial = 3 };
bool TransferRowDocument(int code, TransferOperation operation, const SummaryDocumentRef& ref, int targetSeries,
                         int todayYear);
// The warning shown before a transfer into another year's files (empty when the years agree).
QString OtherYearWarning(int documentYear, int todayYear);

}  // namespace summaries
