// The document summary's list tools, transfer routes and settings file.
#include "summaries/summary_tools.h"

#include <QFile>
#include <algorithm>
#include <optional>

#include "core/date_text_parse.h"
#include "core/folder_checks.h"
#include "core/io_check.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_records.h"
#include "documents/document_store.h"
#include "masters/search_colours.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "summaries/document_summary.h"
#include "summaries/summary_document_read.h"
#include "summaries/summary_row_actions.h"

namespace summaries {

namespace {

using C = SummaryColumn;

// A column absent from the layout, a row past the end and a missing cell all read as an empty
// text, so the tools can ask for a column without first checking that the list shows it.
QString ToolCell(const SummaryList& list, int row, C id) {
  const int c = list.columnOf(id);
  return c > 0 ? list.rows.value(row).value(c) : QString();
}

// Drops separators and letters so that printed numbers compare as integers: "12/A" gives "12". A
// text without digits gives an empty string, which `toLongLong` turns into 0.
QString NumberDigits(const QString& text) {
  QString digits;
  for (QChar ch : text)
    if (ch.isDigit()) digits += ch;
  return digits;
}

// Packs the date so that integer order is date order: 15 March 2024 becomes 2024 * 10000 + 3 * 100
// + 15 = 20240315. A text that does not parse gives 0, which sorts before real dates.
int ToolDateKey(const QString& text) {
  quint16 d = 0, m = 0, y = 0;
  if (!core::ParseDateText(text.trimmed(), d, m, y)) return 0;
  return y * 10000 + m * 100 + d;
}

// One cell more than there are columns, because cells are numbered from 1: cell c belongs to
// `columns[c - 1]` and cell 0 is not a list column.
QStringList BlankSummaryRow(const SummaryList& list) { return QStringList(QList<QString>(list.columns.size() + 1)); }

}  // namespace

// Searches from the bottom, so blank rows in the middle do not end the used range and the blank
// ones that hiding or grouping leave at the end are not counted. Row 0 is the heading and is not
// examined.
int LastUsedSummaryRow(const SummaryList& list) {
  for (int r = list.rows.size() - 1; r >= 1; --r)
    if (!ToolCell(list, r, C::Number).trimmed().isEmpty() || !ToolCell(list, r, C::Name).trimmed().isEmpty()) return r;
  return 0;
}

// Each numbered row is compared with the numbered row before it, whatever blank rows lie between.
// With printed and "Doc." numbers 5, 6, 8 the pairs give differences 1 and 2, so only "(6-8) " is
// named.
QString CheckSummaryNumbering(const SummaryList& list, bool inverseOrder) {
  const int numberColumn = list.columnOf(C::PrintedNumber);
  QString numbers, dates;
  int previous = 0;
  for (int r = 1; r < list.rows.size(); ++r) {
    if (ToolCell(list, r, C::Number).trimmed().isEmpty()) continue;
    // Still 0 at the first numbered row, which has nothing to be compared with.
    if (previous > 0) {
      const qint64 a = NumberDigits(list.rows[previous].value(numberColumn)).toLongLong();
      const qint64 b = NumberDigits(list.rows[r].value(numberColumn)).toLongLong();
      const int da = ToolDateKey(ToolCell(list, previous, C::Date)), db = ToolDateKey(ToolCell(list, r, C::Date));
      const QString pair = u'(' + ToolCell(list, previous, C::Number).trimmed() + u'-' +
                           ToolCell(list, r, C::Number).trimmed() + QStringLiteral(") ");
      // The step must be exact, so a repeated number (difference 0) is named as well as a gap.
      if (b - a != (inverseOrder ? -1 : 1)) numbers += pair;
      // Equal dates pass in both orders. A date that cannot be read has key 0 and so counts as
      // earlier than its neighbour.
      if (inverseOrder ? db > da : db < da) dates += pair;
    }
    // Moves on even after a failing pair, so one gap is named once and the rows after it are
    // judged against their own neighbour.
    previous = r;
  }
  if (numbers.isEmpty() && dates.isEmpty())
    return QStringLiteral("La numerazione e le date dei documenti risultano esatte");
  QString text = QStringLiteral("Risultano delle incongruenze. Controllare:");
  if (!numbers.isEmpty()) text += QStringLiteral(" I numeri dei seguenti documenti ") + numbers + u'.';
  if (!dates.isEmpty()) text += QStringLiteral(" Le date dei seguenti documenti ") + dates + u'.';
  return text;
}

// Equal values are chained rather than paired with each other in full: if documents 3, 5 and 9
// share a value, the result is "(3-5) (5-9) ". Values are trimmed but compared with their case.
QString DuplicateValuePairs(const SummaryList& list, SummaryColumn id) {
  QString pairs;
  const int last = LastUsedSummaryRow(list);
  for (int r = 1; r <= last; ++r) {
    const QString value = ToolCell(list, r, id).trimmed();
    // Blank cells are passed over, otherwise all the documents without a file name would count as
    // duplicates of one another.
    if (value.isEmpty()) continue;
    for (int next = r + 1; next <= last; ++next)
      if (ToolCell(list, next, id).trimmed() == value) {
        pairs += u'(' + ToolCell(list, r, C::Number).trimmed() + u'-' + ToolCell(list, next, C::Number).trimmed() +
                 QStringLiteral(") ");
        // Stops at the nearest match; that row finds the following one when its own turn comes.
        break;
      }
  }
  return pairs;
}

QString SummaryCheckHint(bool numbering, bool names, SummaryMode mode, bool electronicColumns) {
  const bool fileModes = mode == SummaryMode::EInvoiceActions || mode == SummaryMode::EInvoicePosting;
  QStringList parts;
  if (numbering) parts << QStringLiteral("la numerazione e le date dei documenti");
  // In the two file modes the name check means file names only. Elsewhere it means the parties,
  // plus the file names when the electronic columns are shown, so one tick can add two parts.
  if (names && !fileModes) parts << QStringLiteral("i nominativi dei documenti");
  if (names && (fileModes || electronicColumns)) parts << QStringLiteral("i nomi dei file delle fatture elettroniche");
  if (parts.isEmpty()) return {};
  // The last part is taken out first, so the rest can be joined with commas and the last with " e
  // ": three parts read "Verifica a, b e c", a single one "Verifica a".
  const QString last = parts.takeLast();
  return QStringLiteral("Verifica ") +
         (parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last);
}

QString CheckElectronicFileNames(const SummaryList& list, SummaryMode mode) {
  const QString head = QStringLiteral("Risultano delle incongruenze. Controllare:\n");
  if (mode == SummaryMode::EInvoiceActions || mode == SummaryMode::EInvoicePosting) {
    // The two file columns are checked separately, so a name that appears once in each of them is
    // not a duplicate.
    const QString electronic = DuplicateValuePairs(list, C::ElectronicDocument);
    const QString preserve = DuplicateValuePairs(list, C::DocumentToPreserve);
    if (electronic.isEmpty() && preserve.isEmpty())
      return QStringLiteral("Non vi sono duplicati fra i file delle Fatture Elettroniche");
    QStringList parts;
    if (!electronic.isEmpty()) parts << QStringLiteral(" I file FE dei seguenti documenti ") + electronic + u'.';
    if (!preserve.isEmpty()) parts << QStringLiteral(" I file da conservare dei seguenti documenti ") + preserve + u'.';
    return head + parts.join(u'\n');
  }
  const QString xml = DuplicateValuePairs(list, C::XmlFile);
  if (xml.isEmpty()) return QStringLiteral("Non vi sono duplicati fra i Nomi File delle Fatture Elettroniche");
  return head + QStringLiteral(" I Nome File FE dei seguenti documenti ") + xml + u'.';
}

void FilterConaiRows(SummaryList& list, int choice) {
  // The contribution is read from the CONAI column when the layout has it, otherwise from the
  // general contributions column.
  const C contribution = list.columnOf(C::Conai) > 0 ? C::Conai : C::Contributions;
  // The heading row is carried over untested. It has no entry in `documents`, which is why the
  // reference of row r sits at index r - 1.
  QList<QStringList> rows{list.rows.value(0)};
  QList<SummaryDocumentRef> refs;
  for (int r = 1; r < list.rows.size(); ++r) {
    const bool exempt = !ToolCell(list, r, C::ConaiPercent).trimmed().isEmpty();
    const bool charged = !ToolCell(list, r, contribution).trimmed().isEmpty();
    // A row with both a percentage and a contribution is kept by choices 1 and 0 and dropped by 2.
    // Values other than 1 and 2 behave as 0.
    const bool keep = choice == 1 ? exempt : choice == 2 ? !exempt && charged : exempt || charged;
    if (!keep) continue;
    rows << list.rows[r];
    // `value` supplies an empty reference where `documents` is shorter than the rows, so the two
    // lists stay aligned after the filter.
    refs << list.documents.value(r - 1);
  }
  list.rows = rows;
  list.documents = refs;
}

double CountSummaryParcels(SummaryList& list, int kind) {
  const int column = list.columnOf(C::Parcels);
  double total = 0;
  // One set of readers serves the whole loop instead of being made again for each document.
  documents::DocumentReaders readers;
  for (int r = 1; r <= LastUsedSummaryRow(list); ++r) {
    const SummaryDocumentRef ref = list.documents.value(r - 1);
    // Rows that stand for no document, such as those emptied by hiding, have an empty reference
    // and are skipped.
    if (ref.number <= 0 || ref.year <= 0) continue;
    const std::optional<documents::Document> document = ReadRowDocument(readers, kind, ref);
    if (!document) continue;
    double parcels = 0;
    for (const documents::ARTC* line = document->lines.first(); line != nullptr; line = line->Pasucc)
      parcels += line->REC.Ncolli;
    // Added whether or not the list has a parcels column, so the returned sum does not depend on
    // the layout.
    total += parcels;
    if (column > 0) list.rows[r][column] = core::FormatNumber(17, true, parcels);
  }
  return total;
}

void HideSummaryRow(SummaryList& list, int row) {
  // Row 0 is refused because it is the heading.
  if (row < 1 || row >= list.rows.size()) return;
  list.rows.removeAt(row);
  // A blank row is added at the end to keep the row count unchanged. Hiding row 2 of 4 leaves rows
  // 1, 3, 4 and a blank one.
  list.rows.append(BlankSummaryRow(list));
  // The reference must move with its row, or the commands on the rows below would act on the wrong
  // document.
  if (row - 1 < list.documents.size()) {
    list.documents.removeAt(row - 1);
    list.documents.append(SummaryDocumentRef{});
  }
}

void ReverseSummaryRows(SummaryList& list) {
  const int last = LastUsedSummaryRow(list);
  // The ends are swapped towards the middle: with 5 used rows, 1 changes with 5 and 2 with 4,
  // while 3 stays. Blank rows after the last used one keep their place.
  for (int a = 1, b = last; a < b; ++a, --b) {
    list.rows.swapItemsAt(a, b);
    // b is the larger index, so testing it alone also covers a.
    if (b - 1 < list.documents.size()) list.documents.swapItemsAt(a - 1, b - 1);
  }
}

// Rows are merged into the first one of the same name and only blanked meanwhile; a second pass
// then removes them. Columns fall into four groups: summed amounts, summed weights, joined
// numbers, and values kept only while the merged rows agree. The remaining columns are emptied in
// a row that takes in another document.
void GroupSummaryRowsByParty(SummaryList& list) {
  static const C amounts[] = {C::Taxable,     C::Tax,         C::Total,         C::CollectedAmount,
                              C::ToCollect,   C::Withholding, C::Contributions, C::ConaiGross,
                              C::ConaiExempt, C::Conai,       C::Gifts,         C::Commission};
  static const C weights[] = {C::Weight, C::ConaiExemptWeight, C::ConaiAssessedWeight};
  static const C joined[] = {C::Number, C::PrintedNumber};
  static const C keptWhenEqual[] = {C::ConaiPercent,
                                    C::Date,
                                    C::Sent,
                                    C::EInvoiceState,
                                    C::Collected,
                                    C::StateLetters,
                                    C::XmlFile,
                                    C::SdiDeliveryDate,
                                    C::SdiDelivery,
                                    C::SdiFile,
                                    C::EInvoiceMark,
                                    C::Phases,
                                    C::DestinationName,
                                    C::DestinationAddress,
                                    C::DestinationCity,
                                    C::VatNumber,
                                    C::FiscalCode,
                                    C::City,
                                    C::Deadlines,
                                    C::EnteredBy,
                                    C::ChangedBy,
                                    C::Series,
                                    C::NumberYear,
                                    C::VatRate,
                                    C::Address,
                                    C::PostCode,
                                    C::Province,
                                    C::Zone};
  // Amounts and weights have separate number formats, each used both to read the cells and to
  // write the sum back.
  const int amountCode = core::SystemData().TotalsFormat, weightCode = core::SystemData().QuantityFormat;
  const int nameColumn = list.columnOf(C::Name);
  if (nameColumn < 0) return;
  const int last = LastUsedSummaryRow(list);
  for (int i = 1; i <= last; ++i) {
    QStringList& first = list.rows[i];
    // Also skips the rows already merged into an earlier one, since merging leaves their name
    // blank.
    if (first[nameColumn].trimmed().isEmpty()) continue;
    bool merged = false;
    for (int j = i + 1; j <= last; ++j) {
      QStringList& other = list.rows[j];
      // Names must match exactly, including case and outer blanks, although the blank test above
      // trims.
      if (other[nameColumn] != first[nameColumn]) continue;
      if (!merged) {
        // The columns the grouping does not carry are emptied once the row takes a second document.
        for (int c = 1; c < first.size(); ++c) {
          const C id = list.columns[c - 1].id;
          const auto in = [id](const auto& set) {
            return std::find(std::begin(set), std::end(set), id) != std::end(set);
          };
          if (c != nameColumn && !in(amounts) && !in(weights) && !in(joined) && !in(keptWhenEqual)) first[c].clear();
        }
        // Set at the first match, so the clearing happens once per group and a party with a single
        // document keeps all its columns.
        merged = true;
      }
      // The running sum lives in the cell as text and is parsed again at the next merge, so a
      // third document adds to the sum of the first two. It must be written with the same format
      // code that reads it.
      const auto sum = [&](C id, int code) {
        const int c = list.columnOf(id);
        if (c < 0) return;
        const double v =
            core::TextToFloatDef0(first[c].trimmed(), code) + core::TextToFloatDef0(other[c].trimmed(), code);
        first[c] = core::FormatNumber(code, true, v);
      };
      for (C id : amounts) sum(id, amountCode);
      for (C id : weights) sum(id, weightCode);
      for (C id : joined) {
        const int c = list.columnOf(id);
        // Documents 12, 15 and 20 become "12+15" and then "12+15+20". Such a text no longer
        // converts to an integer, which matters to code that reads the cell as a number.
        if (c > 0) first[c] = first[c].trimmed() + u'+' + other[c].trimmed();
      }
      for (C id : keptWhenEqual) {
        const int c = list.columnOf(id);
        // Once emptied the cell stays empty: a later filled value differs from the blank and
        // clears it again.
        if (c > 0 && first[c] != other[c]) first[c].clear();
      }
      // Blanked rather than removed, because `first` and `other` refer into `list.rows` and both
      // loops count on fixed positions.
      other = BlankSummaryRow(list);
      // Only the merged row loses its reference; the grouped row keeps that of its first document.
      if (j - 1 < list.documents.size()) list.documents[j - 1] = {};
    }
  }
  QList<QStringList> rows{list.rows.value(0)};
  QList<SummaryDocumentRef> refs;
  for (int r = 1; r < list.rows.size(); ++r) {
    // Drops the merged rows and also those that had no name from the start, whatever else they
    // hold.
    if (list.rows[r].value(nameColumn).trimmed().isEmpty()) continue;
    rows << list.rows[r];
    refs << list.documents.value(r - 1);
  }
  list.rows = rows;
  list.documents = refs;
}

// Columns not listed here sort as text, and that includes `PrintedNumber`;
// `SortSummaryByParameter` passes the number kind for it explicitly.
SortKind SortKindOf(SummaryColumn id) {
  switch (id) {
    case C::Date:
    case C::CollectionDate:
    case C::DeliveryOrValidity: return SortKind::Date;
    case C::Number:
    case C::Taxable:
    case C::Tax:
    case C::Total:
    case C::CollectedAmount:
    case C::ToCollect:
    case C::Progressive:
    case C::Withholding:
    case C::Contributions:
    case C::Weight:
    case C::ConaiPercent:
    case C::ConaiExemptWeight:
    case C::ConaiAssessedWeight:
    case C::ConaiGross:
    case C::ConaiExempt:
    case C::Conai:
    case C::Gifts:
    case C::GoodsTotal:
    case C::CommissionPercent:
    case C::Commission:
    case C::Parcels: return SortKind::Number;
    default: return SortKind::Text;
  }
}

void SortSummaryRows(SummaryList& list, int column, SortKind kind, SortOrder order) {
  const int last = LastUsedSummaryRow(list);
  if (last < 2 || column < 1) return;
  struct Entry {
    QStringList row;
    SummaryDocumentRef ref;
  };
  QList<Entry> entries;
  // Each row travels with its reference, so sorting cannot separate them. Rows after the last used
  // one take no part and stay at the end.
  for (int r = 1; r <= last; ++r) entries.append({list.rows[r], list.documents.value(r - 1)});
  const int code = core::SystemData().TotalsFormat;
  const auto less = [&](const Entry& a, const Entry& b) {
    const QString x = a.row.value(column).trimmed(), y = b.row.value(column).trimmed();
    switch (kind) {
      case SortKind::Number: return core::TextToFloatDef0(x, code) < core::TextToFloatDef0(y, code);
      case SortKind::Date: return ToolDateKey(x) < ToolDateKey(y);
      case SortKind::Text: return x.compare(y, Qt::CaseInsensitive) < 0;
    }
    return false;
  };
  // The stable sort keeps the listed order among equal keys. Descending swaps the arguments
  // instead of negating the result: a negated test would be true both ways for equal keys, which
  // the algorithm does not allow.
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    return order == SortOrder::Ascending ? less(a, b) : less(b, a);
  });
  for (int r = 1; r <= last; ++r) {
    list.rows[r] = entries[r - 1].row;
    if (r - 1 < list.documents.size()) list.documents[r - 1] = entries[r - 1].ref;
  }
}

void SortSummaryByParameter(SummaryList& list, int summarySortOrder, SortOrder order) {
  if (summarySortOrder == 0) return;
  struct Key {
    SummaryColumn column;
    SortKind kind;
  };
  const Key key = summarySortOrder == 1   ? Key{C::Date, SortKind::Date}
                  : summarySortOrder == 2 ? Key{C::Name, SortKind::Text}
                  : summarySortOrder == 3 ? Key{C::PrintedNumber, SortKind::Number}
                                          : Key{C::Number, SortKind::Number};
  const int column = list.columnOf(key.column);
  // When the layout lacks the wanted column the gathered order stays.
  if (column > 0) SortSummaryRows(list, column, key.kind, order);
}

// Gives only the row of the hit; `FoundSummaryColumn` finds the cell within it.
int FindInSummaryRows(const SummaryList& list, const QString& phrase, int fromRow) {
  const int last = LastUsedSummaryRow(list);
  if (phrase.isEmpty() || last < 1) return -1;
  for (int step = 1; step <= last; ++step) {
    // Rows run from 1 to `last`, hence the shift before and after the modulo. With 5 rows, fromRow
    // 2 starts at 2 % 5 + 1 = 3 and fromRow 5 at 5 % 5 + 1 = 1. The last step returns to fromRow
    // itself, so a single hit is found again.
    const int r = (fromRow - 1 + step) % last + 1;
    for (int c = 1; c < list.rows[r].size(); ++c)
      if (list.rows[r][c].contains(phrase, Qt::CaseInsensitive)) return r;
  }
  return -1;
}

QList<int> ColumnOrderRows(int count, const QString& savedOrder) {
  const QStringList saved = savedOrder.split(u'|');
  QList<int> numbers;
  for (int i = 1; i <= count; ++i) {
    bool ok = false;
    const int n = saved.value(i - 1).trimmed().toInt(&ok);
    // Out of range and already used numbers count as not valid too. With count 3 and "2|1|" the
    // result is 2, 1, 3: the third entry is empty, so a column the saved text does not know takes
    // its own position.
    numbers << (ok && n >= 1 && n <= count && !numbers.contains(n) ? n : i);
  }
  return numbers;
}

// Ends with a separator as well: 2, 1, 3 becomes "2|1|3|". `ColumnOrderRows` ignores the empty
// entry this leaves after the split.
QString ColumnOrderText(const QList<int>& numbers) {
  QString text;
  for (int n : numbers) text += QString::number(n) + u'|';
  return text;
}

TransferMenus OfferedTransferMenus(int kind, const QString& routesMask) {
  // Routes count from 1 and characters from 0. Past the end of the text `mid` returns an empty
  // string, which is not "N", so a short or empty mask leaves the route open.
  const auto open = [&](int route) { return routesMask.mid(route - 1, 1).toUpper() != QStringLiteral("N"); };
  TransferMenus m;
  // A menu that depends on several routes disappears when one of them is refused. For kind 4 the
  // mask "YNYYYY" closes route 2, so the transport document menu goes while orders and invoices
  // remain.
  switch (kind) {
    case 4:  // quote: to order (1), transport document (2), invoice (3)
      m.toOrders = open(1);
      m.toTransportDocuments = open(2) && open(4);
      m.toInvoices = open(3) && open(5) && open(6);
      break;
    case 3:
      m.toTransportDocuments = open(2) && open(4);
      m.toInvoices = open(3) && open(5) && open(6);
      break;
    case 2: m.toInvoices = open(3) && open(5) && open(6); break;
    case 7:
      m.toTransportDocuments = open(7);
      m.toInvoices = open(8) && open(9);
      break;
    case 6: m.toInvoices = open(8) && open(9); break;
    default: break;
  }
  // Partial transfer exists only for kinds 3 and 7, and only where the full transfer to the same
  // target is offered.
  m.partialToTransportDocuments = (kind == 3 || kind == 7) && m.toTransportDocuments;
  m.partialToInvoices = (kind == 3 || kind == 7) && m.toInvoices;
  return m;
}

// Routes have a direction: 4 to 2 is listed, 2 to 4 is not and gives -1. Code 0 is a real route (4
// to 3), so a caller must compare with -1 and not test for zero.
int TransferCode(int fromKind, int toKind) {
  struct Route {
    int from, to, code;
  };
  static const Route routes[] = {{4, 2, 1}, {4, 1, 2},  {4, 3, 0},  {3, 2, 3}, {3, 1, 4},
                                 {2, 1, 5}, {7, 6, 10}, {7, 5, 11}, {6, 5, 12}};
  for (const Route& r : routes)
    if (r.from == fromKind && r.to == toKind) return r.code;
  return -1;
}

int DuplicationCode(int kind) {
  // Entry 0 is a filler so that the kind is the index: kind 1 gives 9, kind 4 gives 6, kind 7
  // gives 13. None of these codes appears among the transfer codes, so one number tells both the
  // operation and the route.
  static const int codes[] = {-1, 9, 8, 7, 6, 15, 14, 13};
  return kind >= 1 && kind <= 7 ? codes[kind] : -1;
}

// Each combination of kind, series, mode and switches has its own file. Kind 1, series A, a mode
// of value 3, withholding and VAT breakdown give "Pst__1A_3_R_I". The suffix order is part of the
// name, so changing it would lose sight of the saved files.
QString SummarySettingsFile(const SummarySettingsKey& k) {
  QString name = QStringLiteral("Pst__") + QString::number(k.kind) + k.seriesLetter + u'_' +
                 QString::number(static_cast<int>(k.mode));
  if (k.withholding) name += QStringLiteral("_R");
  if (k.conai) name += QStringLiteral("_C");
  if (k.conaiExemption) name += QStringLiteral("_E");
  if (k.vatBreakdown) name += QStringLiteral("_I");
  return core::GetCompanySysFile(name, QStringLiteral("dat"));
}

// The position in this list is the file format: the nth entry is what `ReadSummarySettingsLines`
// reads as line n, so the two must change together and a new setting belongs at the end. False and
// 0 are written as empty lines.
QStringList SummarySettingsLines(const SummarySettings& s) {
  const auto flag = [](bool b) { return b ? QStringLiteral("1") : QString(); };
  const auto index = [](int i) { return i == 0 ? QString() : QString::number(i); };
  return {QString::fromLatin1(kSummarySettingsVersion),
          flag(s.customOrder),
          flag(s.automaticWidths),
          flag(s.printTotals),
          index(s.totalsPrintChoice),
          index(s.analysisPeriod),
          index(s.analysisValues),
          s.columnOrder,
          flag(s.commissionOnTaxable),
          flag(s.onlyCollected),
          s.fixedCommissionPercent,
          flag(s.priceMinusMinimum),
          flag(s.onlyLineAmounts),
          index(s.commissionPercentKind),
          index(s.agentChoice),
          index(s.headerRowPercent),
          flag(s.highlightNotSentByPec),
          index(s.headerRowFixed),
          flag(s.hideFirstColumn),
          index(s.lineColumnPercent),
          flag(s.commissionOnWeight)};
}

void ReadSummarySettingsLines(const QStringList& lines, SummarySettings& s, const QString& fileName) {
  bool error = false;
  // Lines are counted from 1 here. One past the end reads as empty, so a shorter file sets the
  // missing settings to false, 0 or empty text instead of leaving what `s` held, even for
  // `automaticWidths`, whose default is true.
  const auto line = [&](int n) { return lines.value(n - 1); };
  const auto flag = [&](int n) { return line(n).trimmed() == QStringLiteral("1"); };
  // The numeric settings share one error flag, so they are reported together after the reading and
  // not one by one.
  const auto index = [&](int n) { return core::TextToIntFlag(line(n).trimmed(), error); };
  s.customOrder = flag(2);
  s.automaticWidths = flag(3);
  s.printTotals = flag(4);
  s.totalsPrintChoice = index(5);
  s.analysisPeriod = index(6);
  s.analysisValues = index(7);
  s.columnOrder = line(8);
  s.commissionOnTaxable = flag(9);
  s.onlyCollected = flag(10);
  s.fixedCommissionPercent = line(11);
  s.priceMinusMinimum = flag(12);
  s.onlyLineAmounts = flag(13);
  s.commissionPercentKind = index(14);
  s.agentChoice = index(15);
  s.headerRowPercent = index(16);
  s.highlightNotSentByPec = flag(17);
  s.headerRowFixed = index(18);
  s.hideFirstColumn = flag(19);
  s.lineColumnPercent = index(20);
  s.commissionOnWeight = flag(21);
  if (!s.commissionOnTaxable && !s.commissionOnWeight) s.commissionOnTaxable = true;
  if (line(1) == QLatin1String(kSummarySettingsVersion)) core::ReportNumericErrors(error, fileName);
}

bool SaveSummarySettings(const SummarySettingsKey& key, const SummarySettings& s) {
  if (core::WriteTextLines(SummarySettingsFile(key), SummarySettingsLines(s))) return true;
  // The failed write is first recorded as the current I/O result, because the check that follows
  // receives only a routine name and no error.
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SaveDatiStAnag"));
  return false;
}

void LoadSummarySettings(const SummarySettingsKey& key, SummarySettings& s) {
  const QString path = SummarySettingsFile(key);
  // No file is the normal state of a summary whose settings were not saved, so nothing is
  // reported.
  if (!QFile::exists(path)) return;
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::SetIOResult(core::IOReadFault);
    core::CheckReadIOResult(QStringLiteral("LoadDatiStAnag"));
    // The lines are applied only after a complete read, so a failed one leaves `s` as it was.
    return;
  }
  ReadSummarySettingsLines(lines, s, path);
}

// Background and text colour are decided independently: a search hit replaces the row's background
// but leaves its text red where it would be.
SummaryCellColours SummaryCellColoursOf(const SummaryList& list, const SummaryColourContext& context, int row,
                                        int column) {
  // The low byte is red and the high byte blue, the reverse of the usual web order: 0x0000FF is
  // red and 0x800000 is dark blue.
  constexpr quint32 kHitCell = 0x00F200, kHitRow = 0xA6FFA6, kRed = 0x0000FF, kNavy = 0x800000, kMaroon = 0x000080;
  const auto cell = [&](SummaryColumn id) {
    const int col = list.columnOf(id);
    return col > 0 ? list.rows.value(row).value(col).trimmed() : QString();
  };
  const int totalColumn = list.columnOf(SummaryColumn::Total);
  SummaryCellColours c;
  if (context.hitRow > 0 && row == context.hitRow) {
    c.background = column == context.hitColumn ? kHitCell : kHitRow;
  } else {
    if (cell(SummaryColumn::EInvoiceState).compare(QStringLiteral("Scartata"), Qt::CaseInsensitive) == 0)
      c.background = quint32(masters::kMarkedRowColour);
    else
      c.background = row % 2 == 1 ? 0xFFFFFF : context.salesTable;
    // Darkens whatever background was chosen just above, rejected rows included; the hit row is
    // not touched.
    if (column == totalColumn && totalColumn > 0) c.background = core::AdjustColorBrightness(c.background, -6);
  }
  // Keeps blank rows from turning red. A grouped row such as "12+15" does not convert, gives 0 and
  // so is not marked either.
  const bool held = cell(SummaryColumn::Number).toInt() > 0;
  bool red = false;
  // When asked for, the PEC test replaces the test on the collected column instead of adding to
  // it.
  if (context.highlightUnsentPec) {
    const QString sent = cell(SummaryColumn::Sent).toUpper();
    red = held && !sent.contains(QStringLiteral("PEC")) && !sent.contains(QStringLiteral("CP"));
  } else if (context.kind == 1 || context.kind == 2 || context.kind == 5 || context.kind == 6) {
    red = held && list.columnOf(SummaryColumn::Collected) > 0 && cell(SummaryColumn::Collected).isEmpty();
  } else {
    // For the remaining kinds a state letter is enough to clear the red, even with the collected
    // cell blank. Without that column in the layout nothing is marked, since the list cannot tell.
    red = held && list.columnOf(SummaryColumn::Collected) > 0 && cell(SummaryColumn::Collected).isEmpty() &&
          cell(SummaryColumn::StateLetters).isEmpty();
  }
  // Red comes first, so in a marked row the date and total cells lose their own colours.
  if (red)
    c.font = kRed;
  else if (column == list.columnOf(SummaryColumn::Date))
    c.font = kNavy;
  else if (column == totalColumn)
    c.font = kMaroon;
  return c;
}

int FoundSummaryColumn(const SummaryList& list, int row, const QString& phrase) {
  const QString wanted = phrase.toUpper();
  // A row out of range gives an empty list, so the search ends with 0. The const reference keeps
  // the returned temporary alive for the loop.
  const QStringList& cells = list.rows.value(row);
  for (int col = 1; col < cells.size(); ++col)
    if (!wanted.isEmpty() && cells[col].toUpper().contains(wanted)) return col;
  return 0;
}

QString CheckSummaryPartyNames(const SummaryList& list, int kind) {
  constexpr int kVatNumberField = 9, kFiscalCodeField = 10;  // predefined fields of the parties
  // Kinds from 5 up belong to suppliers, the lower ones to clients.
  storage::PArchivio archive = kind >= 5 ? storage::SuppliersArchive() : storage::ClientsArchive();
  const int number = list.columnOf(SummaryColumn::Number);
  QString wrong;
  documents::DocumentReaders readers;
  for (int row = 1; row < list.rows.size() && row <= list.documents.size(); ++row) {
    const SummaryDocumentRef& ref = list.documents[row - 1];
    if (ref.number <= 0 || ref.year <= 0) continue;
    const std::optional<documents::Document> document = ReadRowDocument(readers, kind, ref);
    if (!document) continue;
    const documents::Rec_TestFatt2v& h = document->head();
    // The cell shown in the list is what gets checked; the document's header serves only when the
    // layout lacks the column. Upper case on both sides makes the comparison ignore case.
    const auto rowValue = [&](SummaryColumn id, const QString& header) {
      const int col = list.columnOf(id);
      return (col > 0 ? list.rows[row].value(col) : header).trimmed().toUpper();
    };
    const QString vat = rowValue(SummaryColumn::VatNumber, h.PartitaIva);
    const QString fiscal = rowValue(SummaryColumn::FiscalCode, h.CodiceFisc);
    // Looked up quietly: the check lists a missing party instead of asking for each one.
    const storage::PuntElem party = storage::FindElementByCode(archive->PE, h.NOMECLIFATT);
    bool right = party != nullptr;
    if (right) {
      const QString partyVat = storage::GetElementPredefinedField(archive, party, kVatNumberField).trimmed().toUpper();
      // The archive's VAT number decides when there is one, even if the fiscal codes differ. Only
      // a party without it is judged by fiscal code, and if that is blank too the row's must be
      // blank to match.
      right = partyVat.isEmpty()
                  ? storage::GetElementPredefinedField(archive, party, kFiscalCodeField).trimmed().toUpper() == fiscal
                  : partyVat == vat;
    }
    if (!right) wrong += u'(' + list.rows[row].value(number).trimmed() + QStringLiteral(") ");
  }
  if (wrong.isEmpty()) return QStringLiteral("I Nominativi risultano esatti");
  return QStringLiteral("Risultano delle incongruenze. Controllare: i Nominativi dei seguenti documenti ") + wrong +
         u'.';
}

SummarySettingsKey SummarySettingsKeyOf(const DocumentSummaryState& state) {
  SummarySettingsKey key;
  key.kind = state.kind;
  // Only the first letter counts, so a summary of series "AB" shares its settings with one of
  // series "A".
  key.seriesLetter = state.filter.SeriesLetters.left(1);
  key.mode = state.mode;
  key.withholding = state.layout.withholding;
  key.conai = state.layout.conaiOnWeight;
  key.conaiExemption = state.layout.conaiExemption;
  key.vatBreakdown = state.layout.vatBreakdown;
  return key;
}

}  // namespace summaries
