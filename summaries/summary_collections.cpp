// The multiple-collection and RiBa lists of the document summary.
#include "summaries/summary_collections.h"

#include "accounts/accounts_services.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "summaries/summary_document_read.h"

namespace summaries {

namespace {

using C = SummaryColumn;

// A column position of 0 or less counts as absent. A missing column, row or cell gives an empty
// text, so callers need no bounds checks of their own.
QString ListCell(const SummaryList& list, int row, C id) {
  const int c = list.columnOf(id);
  return c > 0 ? list.rows.value(row).value(c).trimmed() : QString();
}

int ListRowYear(const SummaryList& list, int row) {
  quint16 d = 0, m = 0, y = 0;
  if (core::ParseDateText(ListCell(list, row, C::Date), d, m, y)) return y;
  // Row 0 holds the headings and has no document, so row 1 belongs to documents[0]. The index year
  // serves when the date cell cannot be parsed.
  return list.documents.value(row - 1).year;
}

QString ListShownNumber(const SummaryList& list, int row) {
  const QString printed = ListCell(list, row, C::PrintedNumber);
  return printed.isEmpty() ? ListCell(list, row, C::Number) : printed;
}

// The closing dash makes the match end where an entry ends: without it "-1/2024/A" would be found
// inside "-1/2024/AB".
bool ListContains(const QString& entries, const QString& entry) { return (entries + u'-').contains(entry + u'-'); }

void RemoveListEntry(QString& text, const QString& entry) {
  QString padded = text + u'-';
  const int at = padded.indexOf(entry + u'-');
  if (at < 0) return;
  // Only the entry goes, not the dash after it, which opens the next one. Removing "-5/2024/A"
  // from "-5/2024/A-7/2024/A" leaves "-7/2024/A" once the padding dash is dropped. Just the first
  // occurrence is removed.
  padded.remove(at, entry.size());
  text = padded.left(padded.size() - 1);
}

// The list takes the kind of the summary list its first entry comes from; an entry of another
// kind does not belong to it.
bool OfListKind(DocumentListText& l, const SummaryList& list) {
  if (l.empty()) l.kind = list.kind;
  return l.kind == list.kind;
}

}  // namespace

// Builds the key the lists are searched by, such as "-12/2024/A". The result is empty when the
// number cell is blank, not a plain integer or not positive, and callers take that as a row that
// cannot be listed.
QString RowListEntry(const SummaryList& list, int row) {
  const QString number = ListCell(list, row, C::Number);
  if (number.isEmpty() || number.toInt() <= 0) return {};
  return u'-' + number + u'/' + QString::number(ListRowYear(list, row)) + u'/' + ListCell(list, row, C::Series);
}

// The cells carry their sign, so a credit note of -100 with -40 collected gives -60 and lowers a
// list's total.
double RowAmountToCollect(const SummaryList& list, int row) {
  const int code = core::SystemData().TotalsFormat;
  return core::TextToFloatDef0(ListCell(list, row, C::Total), code) -
         core::TextToFloatDef0(ListCell(list, row, C::CollectedAmount), code);
}

// An empty text with added false means the row was refused: no usable number, another kind or
// already listed. A returned warning does not undo anything, since the row is in the list by then;
// the caller must remove it if the user declines.
QString AddToMultiCollection(DocumentListText& l, const SummaryList& list, int row, PartyScope scope, bool sales,
                             bool& added) {
  added = false;
  const QString entry = RowListEntry(list, row);
  if (entry.isEmpty() || !OfListKind(l, list) || ListContains(l.entries, entry)) return {};
  const bool creditNote = ListCell(list, row, C::Total).startsWith(u'-');
  // Credit notes go to the end and other documents to the front, so credit notes stay behind all
  // the rest: adding 5, 6 and then credit note 2 gives the order 6, 5, 2. The shown numbers keep
  // the order of adding.
  l.entries = creditNote ? l.entries + entry : entry + l.entries;
  l.numbers += u'-' + ListShownNumber(list, row);
  l.amount += RowAmountToCollect(list, row);
  added = true;
  const QString name = ListCell(list, row, C::Name);
  if (l.parties.isEmpty()) {
    l.parties = name;
  } else if (scope == PartyScope::SeveralParties) {
    if (!l.parties.contains(name)) l.parties += u'/' + name;
  } else if (l.parties.toUpper() != name.toUpper()) {
    return QStringLiteral("Attenzione! ") + (sales ? QStringLiteral("cliente") : QStringLiteral("fornitore")) +
           QStringLiteral(" diverso");
  }
  return {};
}

// The amount is read again from the row, so the total goes back exactly only while the row's cells
// are as they were at the adding. The parties' names stay.
void RemoveFromDocumentList(DocumentListText& l, const SummaryList& list, int row) {
  const QString entry = RowListEntry(list, row);
  // The kinds are compared directly because OfListKind would give an empty list a kind.
  if (entry.isEmpty() || l.kind != list.kind || !ListContains(l.entries, entry)) return;
  RemoveListEntry(l.entries, entry);
  RemoveListEntry(l.numbers, u'-' + ListShownNumber(list, row));
  l.amount -= RowAmountToCollect(list, row);
}

// Unlike the multiple collection, entries keep the order of adding and the parties are not
// compared.
bool AddToRibaList(DocumentListText& l, const SummaryList& list, int row) {
  const QString entry = RowListEntry(list, row);
  if (entry.isEmpty() || !OfListKind(l, list) || ListContains(l.entries, entry)) return false;
  l.entries += entry;
  l.numbers += u'-' + ListShownNumber(list, row);
  l.amount += RowAmountToCollect(list, row);
  return true;
}

// Replaces the list with the party's rows from the current one downwards, stopping once the amount
// is reached. Wanting 250 from rows of 100 each takes three and gives 300; if the rows run out
// first, the amount stays below the wanted one.
void SearchDocumentsForAmount(DocumentListText& l, const SummaryList& list, int currentRow, double wanted) {
  // Taken before the list is reset; a party already in the list prevails over the current row's.
  const QString party = l.parties.isEmpty() ? ListCell(list, currentRow >= 1 ? currentRow : 1, C::Name) : l.parties;
  l.entries.clear();
  l.numbers.clear();
  l.amount = 0;
  l.parties = party;
  l.kind = list.kind;
  for (int r = currentRow >= 1 ? currentRow : 1; r < list.rows.size() && l.amount < wanted; ++r) {
    const QString entry = RowListEntry(list, r);
    if (entry.isEmpty() || ListCell(list, r, C::Name).toUpper() != party.toUpper()) continue;
    l.entries += entry;
    l.numbers += u'-' + ListShownNumber(list, r);
    l.amount += RowAmountToCollect(list, r);
  }
}

// False as soon as a listed document's row has no state letters. An entry without a matching row
// does not affect the answer, and an empty list gives true.
bool ListedDocumentsPosted(const SummaryList& list, const QString& entries, bool twoDigitYear) {
  for (const QString& entry : entries.split(u'-', Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(u'/');
    const QString number = parts.value(0), year = parts.value(1), series = parts.value(2);
    // For two-digit dates 2024 is sought as "/24"; the slash keeps the day in "24/03/25" from
    // matching.
    const QString yearText = twoDigitYear && year.size() == 4 ? u'/' + year.right(2) : year;
    for (int r = 1; r < list.rows.size(); ++r) {
      if (ListCell(list, r, C::Number) != number || !ListCell(list, r, C::Date).contains(yearText) ||
          ListCell(list, r, C::Series) != series)
        continue;
      if (ListCell(list, r, C::StateLetters).isEmpty()) return false;
      break;
    }
  }
  return true;
}

QString MultiCollectionCaption(const DocumentListText& l, bool sales) {
  const QString what = sales ? QStringLiteral("Incasso") : QStringLiteral("Pagamento");
  if (l.parties.isEmpty())
    return what + QStringLiteral(" di più documenti per lo stesso ") +
           (sales ? QStringLiteral("cliente") : QStringLiteral("fornitore"));
  return what + QStringLiteral(" di più documenti di  ") + l.parties;
}

// A client's collection goes to credit and a supplier's payment to debit. The stored amount is
// unsigned, so a credit note collected for 100 is posted as -100 on the same side.
documents::StatementMovement CollectionStatementMovement(const documents::Document& document, bool sales,
                                                         bool alphanumericNumbers) {
  const documents::Rec_TestFatt2v& h = document.head();
  const double amount = (h.NotaCreditoOk ? -1 : 1) * h.ImpIncasso;
  documents::StatementMovement m;
  m.archive = sales ? storage::ClientsArchive() : storage::SuppliersArchive();
  m.party = m.archive ? storage::FindElementByCode(m.archive->PE, h.NOMECLIFATT) : nullptr;
  m.day = h.IncG;
  m.month = h.IncM;
  m.year = h.IncA;
  m.reference = documents::DocumentNumberTextOf(h, alphanumericNumbers);
  m.description = (sales ? QStringLiteral("Inc. ") : QStringLiteral("Pag. ")) + m.reference + QStringLiteral(" del ") +
                  core::DateText(h.DGG, h.DMM, h.DAA) +
                  (h.TrasfIncass ? QStringLiteral(" a saldo") : QStringLiteral(" in acconto")) + u' ' + h.TipoIncasso;
  (sales ? m.credit : m.debit) = amount;
  m.documentYear = document.ref.year;
  m.number = document.ref.number;
  m.series = document.ref.series;
  return m;
}

// The collection is always for the full total, which is why the document is also marked as
// settled. False means nothing was posted and the row is unchanged.
bool RegisterRowDocumentCollection(SummaryList& list, int row, int kind, const QString& typeChosen, int day, int month,
                                   int year) {
  if (typeChosen.trimmed().isEmpty() || row < 1 || row >= list.rows.size() || row > list.documents.size()) return false;
  documents::DocumentReadResult read = ReadRowDocumentToChange(kind, list.documents[row - 1]);
  if (!read) return false;
  documents::Rec_TestFatt2v& h = read.document->head();
  h.TipoIncasso = typeChosen;
  h.ImpIncasso = h.TOT_FATTURA;
  h.IncG = day;
  h.IncM = month;
  h.IncA = year;
  h.TrasfIncass = true;
  // Saved before the posting: if the header cannot be written, no statement movement is left
  // without its collection.
  if (!documents::SaveReadDocumentHeader(read)) return false;
  // The number as the document's own kind shows it, whatever kind the editing session holds.
  const bool alphanumericNumbers =
      documents::ReadDocumentParametersOf(kind, read.document->ref.series).DocAlphanumericNumber;
  // Kinds below 5 are treated as sales and go to the clients' archive, the others to the
  // suppliers'.
  accounts::PostStatementMovement(CollectionStatementMovement(*read.document, kind < 5, alphanumericNumbers));
  ShowCollectionInRow(list, row, h);
  return true;
}

void ShowCollectionInRow(SummaryList& list, int row, const documents::Rec_TestFatt2v& h) {
  if (row < 1 || row >= list.rows.size()) return;
  const double sign = h.NotaCreditoOk ? -1 : 1;
  QStringList& cells = list.rows[row];
  const auto put = [&](C id, const QString& text) {
    const int c = list.columnOf(id);
    if (c > 0 && c < cells.size()) cells[c] = text;
  };
  const int mark = list.columnOf(C::Collected);
  // The tick is the heading cell's own text, copied from row 0; an unsettled document gets an
  // empty cell.
  put(C::Collected, h.TrasfIncass && mark > 0 ? list.rows[0].value(mark) : QString());
  put(C::CollectionType, h.TipoIncasso);
  put(C::CollectionDate, core::DateText(h.IncG, h.IncM, h.IncA));
  const int code = core::SystemData().TotalsFormat;
  put(C::CollectedAmount, core::FormatNumber(code, true, sign * h.ImpIncasso));
  // The difference is taken on absolute values and signed afterwards: a credit note of 100 with 30
  // collected shows -70.
  put(C::ToCollect, core::FormatNumber(code, true, (qAbs(h.TOT_FATTURA) - qAbs(h.ImpIncasso)) * sign));
}

// Drops only the leading dash: "-5/2024/A-7/2024/A" becomes "5/2024/A-7/2024/A".
// ListedDocumentsPosted accepts both forms because it skips empty parts.
QString HandedList(const QString& entries) { return entries.startsWith(u'-') ? entries.mid(1) : entries; }

}  // namespace summaries
