#pragma once
// The commands of the document summary that act on the document of the current row: making it
// current, the "Confermato" / "No Trasf." marks, deleting it, transferring or duplicating it.
#include <QString>
#include <QStringList>

#include "core/routine_calls.h"
#include "summaries/summary_list.h"

namespace summaries {

// Makes the row's document the current one (kind, year, series, number) and reads its header;
// false for a row without a positive number or a valid year, or a header that does not read.
bool MakeRowDocumentCurrent(int kind, const SummaryDocumentRef& ref);

enum class MarkButton { Confirmed, NotTransferred };
enum class MarkInvert { Off, On };
enum class MarkAuto { Ask, Auto };
// The mark change of "Confermato" (code 4) or "No Trasf." (code 9) on the row's document, read
// as a value and its header saved by its own reference (the editing session's document is left
// alone): true when the header changed and was saved (and, for "No Trasf.", the change logged).
// A document that cannot be read is reported; one the user may not see is left alone.
bool ChangeDocumentMark(int kind, const SummaryDocumentRef& ref, MarkButton button, MarkInvert invert,
                        MarkAuto autoMode);

// "Cancella il documento" / "Cancella solo gli aggiornamenti" of the row's document.
enum class DeleteScope { WholeDocument, OnlyUpdates };
void DeleteRowDocument(int kind, const SummaryDocumentRef& ref, DeleteScope scope, const QString& partyName);

// Transfer (operation 1), duplication (2) or partial transfer (3) of the row's document into
// the target series; the new document goes to the files of today's year, with a warning when
// the row's document belongs to another year. True when a document was made.
enum class TransferOperation { Transfer = 1, Duplicate = 2, Partial = 3 };
bool TransferRowDocument(int code, TransferOperation operation, const SummaryDocumentRef& ref, int targetSeries,
                         int todayYear);
// The "Doc." numbers of all rows, each preceded by a blank: the run the print dialog offers.
QString RowDocumentNumberList(const SummaryList& list);

// The print dialog on the row's document: "Stampa doc." and the double-click "st" print
// (Print, Show), "mail" (MailAtOnce), "pec" (PecAtOnce); "Contabilizza" posts (Post).
enum class RowPrintCommand { Print, Mail, Pec, Post };
// The dialog's opening for the command, as the arguments of the print-and-post routine
// "RunDocumentPrintDialog": the kind, the document's number, its purpose and action
// (`core::PrintPurpose`, `core::PrintAction`) and the list of all rows.
core::calls::RunDocumentPrintDialogArgs RowPrintOpeningOf(int kind, const SummaryDocumentRef& ref,
                                                          RowPrintCommand command, const SummaryList& list);
// Makes the row's document current and opens the dialog; false for a row without a document.
bool RunRowPrintCommand(int kind, const SummaryDocumentRef& ref, RowPrintCommand command, const SummaryList& list);

// The double-click choices of the list in modes 1 and 6.
enum class DoubleClickChoice { View, Print, Mail, Pec, Post, Preview };

// The folder of the row's document (the one the document editor opens too), named by the kind,
// year and number; false for a row without a document.
bool OpenRowDocumentFolder(int kind, const SummaryDocumentRef& ref);

// Work phases of the row's document ("Tipo", "Fase", "Fine" / "Liqu."): the document is read as
// a value and its header saved with the new value by its own reference, the editing session's
// document left alone; true when it changed and was saved. A document that cannot be read is
// reported; one the user may not see is left alone.
enum class WorkPhaseField { Type, Number, Concluded };
bool SetRowWorkPhase(int kind, const SummaryDocumentRef& ref, WorkPhaseField field, int value);
// The phase type of the row's document, read as a value (-1 for a row without a document, or one
// that cannot be read, after the read's message).
int RowWorkPhaseType(int kind, const SummaryDocumentRef& ref);
// "Liquidate" / "da Liquidare": the concluded flag of every listed document set to done; the
// number of documents changed. Its question and closing message.
int SetAllPhasesConcluded(int kind, const SummaryList& list, bool done);
QString LiquidationQuestion(bool done);
QString LiquidationResult(bool done, int changed);

// After a partial transfer of an order that made a document, with delivered quantities managed
// or the order update on (below 2): the source order brought up to date with what the new
// document took, quietly with the remembered action. True when the update ran.
bool UpdateOrderAfterPartialTransfer(int code, TransferOperation operation, const SummaryDocumentRef& ref,
                                     int targetSeries);
// The note beside the phase buttons for the row's phase cell: the type's and the phase's texts
// from the kind's work-phase tables joined by " - ", or the concluded mark's words.
QString PhaseNoteOf(int kind, const QString& phaseCell, int phaseMode);

// The warning shown before a transfer into another year's files (empty when the years agree).
QString OtherYearWarning(int documentYear, int todayYear);

}  // namespace summaries
