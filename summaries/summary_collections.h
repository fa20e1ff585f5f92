#pragma once
// The lists of documents the summary collects together: the multiple collection (one
// collection for several documents) and the RiBa list, each a text of entries
// "-" + internal number + "/" + four-digit year + "/" + series letter, the numbers as shown, the
// amount still to collect, and (multiple collection) the party names.
#include <QString>
#include <QStringList>

#include "documents/document_value.h"
#include "documents/posting_hooks.h"
#include "summaries/summary_list.h"

namespace summaries {

enum class PartyScope { SameParty, SeveralParties };  // "Incasso relativo a clienti diversi"

struct DocumentListText {
  int kind = 0;     // the kind of the listed documents: that of the list the first entry came from
  QString entries;  // "-12/2026/A-13/2026/A"
  QString numbers;  // "-12-13"
  double amount = 0;
  QString parties;
  bool empty() const { return entries.isEmpty(); }
  void clear() { *this = {}; }
};

// The entry of a row ("-" + number + "/" + year + "/" + series letter); empty without "Doc.".
QString RowListEntry(const SummaryList& list, int row);
// "Totale" − "Incassato" of a row by the totals format.
double RowAmountToCollect(const SummaryList& list, int row);

// An entry joins a list of its own kind only: a row of a list of another kind is not added nor
// taken away.
// "Aggiungi" to the multiple-collection list: a credit note goes last, any other row first; an
// entry already there is not added again. Returns the warning to show for another party (empty
// when none); false in added when nothing was added.
QString AddToMultiCollection(DocumentListText& l, const SummaryList& list, int row, PartyScope scope, bool sales,
                             bool& added);
// "Togli" from either list.
void RemoveFromDocumentList(DocumentListText& l, const SummaryList& list, int row);
// "Aggiungi" to the RiBa list: appended, never twice.
bool AddToRibaList(DocumentListText& l, const SummaryList& list, int row);
// "Cerca doc.": from the current row down to the last but one, rows of the party appended while
// the amount is below the wanted one.
void SearchDocumentsForAmount(DocumentListText& l, const SummaryList& list, int currentRow, double wanted);
// The posted check before collecting the list: each entry's row must have its state column
// filled; entries without a row count as posted.
bool ListedDocumentsPosted(const SummaryList& list, const QString& entries, bool twoDigitYear);
// The box caption of the multiple collection.
QString MultiCollectionCaption(const DocumentListText& l, bool sales);
// The collection of a document's header as a movement of the party's statement of account: the
// amount as credit (clients) or debit (suppliers), dated on the collection day, described
// "Inc." / "Pag." + number + " del " + date + " a saldo" + type, the number as the document's kind
// shows it (alphanumericNumbers, its parameter). Posted by the registration.
documents::StatementMovement CollectionStatementMovement(const documents::Document& document, bool sales,
                                                         bool alphanumericNumbers);
// "Reg. incasso" / "Modifica Inc." on the document of the row (of the kind), read as a value: the
// collection type chosen from the accounts' table, the amount and the day written to its header,
// saved by its own reference (the editing session's document is left alone), the row rewritten,
// the statement movement posted. False (nothing changed) when no type was chosen, the document
// could not be read (after the read's message) or the header was not saved.
bool RegisterRowDocumentCollection(SummaryList& list, int row, int kind, const QString& typeChosen, int day, int month,
                                   int year);
// The collection columns of a row (1..) rewritten from its document's header: the mark column
// its title when the collection closes the document (blank otherwise), "Incasso", "data",
// "Incassato" and "da Incassare".
void ShowCollectionInRow(SummaryList& list, int row, const documents::Rec_TestFatt2v& h);

// The list handed to the accounts: the entries without the leading "-".
QString HandedList(const QString& entries);

}  // namespace summaries
