// The category summary.
#include "summaries/category_summary.h"

#include <optional>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_index.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/line_routines.h"
#include "documents/vat_routines.h"
#include "masters/analysis_categories.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace summaries {

namespace {

// Builds a table of text cells with one row per readable document, either spreading line values
// over the entries of one category list or setting line costs against the document amount.
// ShowCategorySummary drives it: it finds the lists that have entries, lets the installed window
// fill the shared choice state, then builds one of the two tables and hands it back to the window.
// Both builders walk the index list, skip what ReadListedDocument rejects, and reread their own
// formatted cells for the totals. A cell must therefore be written and read with the same format
// code. The pointer below is null until a window is installed, and then nothing is shown.
CategorySummaryWindows* gCategoryWindows = nullptr;

// An out-of-range type is clamped, so -1 gives the first word and 9 the last. The words hold
// accented letters, which is why callers convert them with fromUtf8.
const char* TypeWord(int type) {
  static const char* words[] = {"Impoti", "Quantità", "N. Colli", "Peso"};
  return words[std::clamp(type, 0, 3)];
}

// The document of an index node of the kind read whole; nothing when it is not to be listed.
std::optional<documents::Document> ReadListedDocument(documents::DocumentReaders& readers, int kind,
                                                      const documents::DocumentIndexNode& n) {
  // The readers object is passed in so that one set serves the whole walk of the index.
  documents::DocumentReadResult read = readers.read({kind, n.year, n.series, n.number});
  // The failed read must be tested first, because the other two tests dereference the document.
  if (!read || read.document->header.Stato2 == 'A' || !documents::MayAccessDocument(read.document->head()))
    return std::nullopt;
  return std::move(read.document);
}

// Credit notes count as negative, so they lower the totals of the table instead of raising them.
double Sign(const documents::Rec_TestFatt2v& h) { return h.NotaCreditoOk ? -1 : 1; }

// The key of a line for a list: the party's categories for lists 0..2, the line's for 3..6.
int LineKey(int list, const documents::Rec_TestFatt2v& h, const documents::ARTC& line) {
  // The result may be 0 or lie beyond the last entry; callers check the range before using it as a
  // column. Any list outside 0..5 is treated as list 6.
  switch (list) {
    case 0: return h.CodCli1;
    case 1: return h.CodCli2;
    case 2: return h.CodCli3;
    case 3: return line.REC.CodProd1;
    case 4: return line.REC.CodProd2;
    case 5: return line.REC.CodProd3;
    default: return line.REC.CodProd0;
  }
}

// A line of the document given: a gift is told by the document's own year.
double LineValue(int type, const documents::Document& document, documents::ARTC& line) {
  // Type 0 and any unlisted type give the amount. The line is not const because the weight case
  // writes into it.
  switch (type) {
    case 1: return line.REC.QTA1;
    case 2: return line.REC.Ncolli;
    case 3: {
      // Stays 0 when the line has no article, so such a line adds nothing to the weight.
      double weight = 0;
      if (storage::PuntElem article = documents::GetLineArticle(&line))
        storage::GetElementNumericPredefinedField(storage::ArticlesArchive(), article, storage::kArtUnitWeight, weight);
      line.Peso3 = weight;
      return weight * line.REC.QTA1;
    }
    default: {
      // VAT is taken out at the line's own rate when prices on this side, client or not, include
      // it. Cells are thus net amounts whichever way prices are entered.
      double amount = documents::LineAmount(line.REC, document.head().DAA);
      documents::RemoveVatInPlaceIf(
          documents::ArePricesVatInclusiveForSide(documents::IsClientDocumentKind(document.ref.kind)), amount,
          line.REC.IVA3);
      return amount;
    }
  }
}

// Gives the three cells for columns 1 to 3. The series letter is added after a slash unless the
// kind has a single series.
QStringList DocumentCells(const documents::Document& document, bool alphanumericNumbers) {
  const documents::Rec_TestFatt2v& h = document.head();
  QString number = documents::DocumentNumberTextOf(h, alphanumericNumbers);
  if (!documents::IsSingleSeriesOf(document.ref.kind))
    number += u'/' + QString(documents::SeriesLetterFromIndex(document.ref.series));
  return {number, core::DateText(h.DGG, h.DMM, h.DAA), documents::DocumentPartyNameOf(h)};
}

// The running sum lives in the cell's text: it is parsed, increased and formatted again for each
// line. Decimals that the format drops are therefore lost at each addition.
void AddTo(QString& cell, double value, int code) {
  const double sum = core::TextToFloatDef0(cell, code) + value;
  cell = core::FormatNumber(code, true, sum);
}

// One bad flag is shared by the reads of a table, so the user is told once at the end and not cell
// by cell.
double Read(const QString& text, int code, bool& bad) { return core::TextToFloatFlag(text, code, bad); }

}  // namespace

CategoryChoiceState& CategoryChoice() { return core::StateOf<CategoryChoiceState>(); }

QList<int> CategoryListsInUse() {
  QList<int> lists;
  // The lists keyed by the line come before those keyed by the party.
  for (int list : {6, 3, 4, 5, 0, 1, 2})
    if (masters::CategoryListHasEntries(list)) lists.append(list);
  return lists;
}

int LastCategoryEntry(int list) {
  // Searches from the end, so blank entries in the middle still count: with entries 1, 2 and 5
  // filled the result is 5. An empty list gives 1, which leaves the tables at least one entry to
  // work with.
  const auto& items = masters::Categories().CategoryTableItems[std::clamp(list, 0, 6)];
  for (int n = masters::kCategoryEntries; n >= 1; --n)
    if (!items[n].trimmed().isEmpty()) return n;
  return 1;
}

int CategoryValueFormat(int type) {
  if (type == 0) return core::SystemData().TotalsFormat;
  return type == 2 ? 10 : core::SystemData().QuantityFormat;
}

QString CategoryTableCaption(int list, int type) {
  // The preposition has to agree with the word from TypeWord: "degli" for type 0, "delle" for type
  // 1, "del" for the rest.
  const char* article = type == 0 ? "degli " : type == 1 ? "delle " : "del ";
  return QStringLiteral("Riepilogo per \"") + masters::GetCategoryListCaption(list) + QStringLiteral("\" ") +
         QLatin1String(article) + QString::fromUtf8(TypeWord(type));
}

// The list must be 0..6, as it indexes the category table directly. An empty index still gives
// titles, a blank row, totals and shares.
CategoryTable BuildCategoryTableOf(int kind, const documents::DocumentParameters& p,
                                   const documents::DocumentIndexNode* index, int list, int type) {
  const int last = LastCategoryEntry(list);
  const int code = CategoryValueFormat(type);
  // Columns 0 to 3 identify the document and entry n sits in column 3 + n. With last = 5 the
  // entries take 4 to 8, Altri 9, Sommano 10 and Imp.Doc. 11. The titles must be added in this
  // same order.
  const int others = last + 4, sum = last + 5, total = last + 6;
  CategoryTable t;
  QStringList titles{QStringLiteral("N."), QStringLiteral("N.Doc."), QStringLiteral("Data Doc."),
                     QStringLiteral("Destinatario")};
  for (int n = 1; n <= last; ++n) titles << masters::Categories().CategoryTableItems[list][n];
  titles << QStringLiteral("Altri") << QStringLiteral("Sommano") << QStringLiteral("Imp.Doc.");
  t.rows.append(titles);
  documents::DocumentReaders readers;
  for (const documents::DocumentIndexNode* n = index; n; n = n->next) {
    const std::optional<documents::Document> document = ReadListedDocument(readers, kind, *n);
    if (!document) continue;
    const documents::Rec_TestFatt2v& h = document->head();
    const double sign = Sign(h);
    QStringList row(total + 1);
    // Row 0 holds the titles, so the first document gets 1, and skipped documents leave no gap in
    // the numbering.
    row[0] = QString::number(t.rows.size());
    const QStringList doc = DocumentCells(*document, p.DocAlphanumericNumber);
    for (int i = 0; i < 3; ++i) row[1 + i] = doc[i];
    // Taken from the header totals and not from the lines, so it need not equal the row's Sommano.
    row[total] = core::FormatNumber(code, true, (h.TOT_IMPONIBILE + h.TOT_NON_SOGG) * sign);
    for (const documents::ARTC* l = document->lines.first(); l; l = l->Pasucc) {
      documents::ARTC line = *l;  // the value's weight and amount are worked out on a copy
      const int key = LineKey(list, h, line);
      // Key 2 goes to column 5; key 0 or a key past the last entry goes to Altri, so no line is
      // lost from the row sum.
      AddTo(row[key >= 1 && key <= last ? 3 + key : others], LineValue(type, *document, line) * sign, code);
    }
    t.rows.append(row);
  }
  // Row sums, then the column totals two rows below the last document and their shares.
  bool bad = false;
  // Must be taken before the closing rows are appended, or they would be added into the sums.
  const int lastRow = int(t.rows.size()) - 1;
  QList<double> columnSums(total + 1, 0.0);
  for (int r = 1; r <= lastRow; ++r) {
    double rowSum = 0;
    for (int c = 4; c <= others; ++c) {
      const double v = Read(t.rows[r][c], code, bad);
      rowSum += v;
      columnSums[c] += v;
    }
    t.rows[r][sum] = core::FormatNumber(code, true, rowSum);
    columnSums[sum] += rowSum;
  }
  QStringList totals(total + 1), shares(total + 1);
  totals[3] = QStringLiteral("Totale ") + QString::fromUtf8(TypeWord(type));
  totals[sum] = core::FormatNumber(code, true, columnSums[sum]);
  // A column's share is its total over the grand total: 250 out of 1000 gives 25%. Imp.Doc. gets
  // neither total nor share.
  for (int c = 4; c <= others; ++c) {
    totals[c] = core::FormatNumber(code, true, columnSums[c]);
    shares[c] = core::FormatPercentOf(true, columnSums[c], columnSums[sum]);
  }
  t.rows << QStringList(total + 1) << totals << shares;
  // With 3 documents the blank row is 4, the totals are row 5 and the shares row 6, which is the
  // last row.
  t.lastRow = int(t.rows.size()) - 1;
  core::ReportNumericErrors(bad, QStringLiteral("Tabella Riepilogo"));
  return t;
}

// Entries are assigned to groups 1 to 3 by a "(1)", "(2)" or "(3)" in their text. The lines' costs
// are summed by entry and by group, and the margin shrinks from one group to the next.
CategoryTable BuildCategoryMarginTableOf(int kind, const documents::DocumentParameters& p,
                                         const documents::DocumentIndexNode* index, int list) {
  const int last = LastCategoryEntry(list);
  const int code = core::SystemData().TotalsFormat;
  const auto& items = masters::Categories().CategoryTableItems[list];
  // The entries of each group; a group without entries gets one column with an empty title.
  QList<int> groups[3];
  for (int n = 1; n <= last; ++n)
    for (int g = 0; g < 3; ++g)
      if (items[n].contains(QStringLiteral("(%1)").arg(g + 1))) {
        // The first mark found wins, so an entry stands in one group at most. An entry without a
        // mark gets no column.
        groups[g].append(n);
        break;
      }
  CategoryTable t;
  QStringList titles{QStringLiteral("N"), QStringLiteral("N.Doc"), QStringLiteral("Data"), QStringLiteral("Nome"),
                     QStringLiteral("Importo")};
  // Indexed by entry number; -1 means no column, and the costs of such an entry go to Altri.
  QList<int> entryColumn(last + 1, -1);
  int groupTotal[3];
  const char* ordinal[] = {"1°", "2°", "3°"};
  for (int g = 0; g < 3; ++g) {
    if (groups[g].isEmpty()) titles << QString();
    for (int n : groups[g]) {
      entryColumn[n] = int(titles.size());
      titles << masters::GetCategoryText(list, n, masters::CategoryTextForm::Text);
    }
    // Taken after the group's entry columns, so Totale, Inc.% and Margine lie at this column, +1
    // and +2. With entries 1 and 2 in the first group they are columns 7, 8 and 9.
    groupTotal[g] = int(titles.size());
    const QString o = QString::fromUtf8(ordinal[g]);
    titles << o + QStringLiteral(" Totale") << o + QStringLiteral(" Inc.%") << o + QStringLiteral(" Margine");
  }
  const int marginPercent = int(titles.size());
  titles << QStringLiteral("Marg.%") << QStringLiteral("Altri");
  const int others = marginPercent + 1;
  QList<int> questions;
  for (int q = 1; q <= 33; ++q)
    if (!p.DocParamQuestions[q].trimmed().isEmpty()) {
      // The two lists run in parallel: the answer to questions[i] goes into questionColumns[i].
      questions.append(q);
      t.questionColumns.append(int(titles.size()));
      titles << p.DocParamQuestions[q];
    }
  t.rows.append(titles);
  const int width = int(titles.size());
  documents::DocumentReaders readers;
  for (const documents::DocumentIndexNode* n = index; n; n = n->next) {
    const std::optional<documents::Document> document = ReadListedDocument(readers, kind, *n);
    if (!document) continue;
    const documents::Rec_TestFatt2v& h = document->head();
    const double sign = Sign(h);
    QStringList row(width);
    row[0] = QString::number(t.rows.size());
    const QStringList doc = DocumentCells(*document, p.DocAlphanumericNumber);
    for (int i = 0; i < 3; ++i) row[1 + i] = doc[i];
    const double amount = (h.TOT_IMPONIBILE + h.TOT_NON_SOGG) * sign;
    row[4] = core::FormatNumber(code, true, amount);
    QList<double> cells(width, 0.0);
    for (const documents::ARTC* line = document->lines.first(); line; line = line->Pasucc) {
      const int key = LineKey(list, h, *line);
      const int column = key >= 1 && key <= last ? entryColumn[key] : -1;
      // This is cost, not sales value: last cost times quantity. The range check on the key comes
      // first because entryColumn has just last + 1 slots.
      cells[column >= 0 ? column : others] += line->REC.CstUlt * line->REC.QTA1 * sign;
    }
    // The margin carries on across the groups. An amount of 1000 with group costs 300, 200 and 100
    // gives margins of 700, 500 and 400, and a Marg.% of 40%. Costs in Altri are shown but not
    // subtracted.
    double margin = amount;
    for (int g = 0; g < 3; ++g) {
      double groupSum = 0;
      for (int e : groups[g]) groupSum += cells[entryColumn[e]];
      margin -= groupSum;
      row[groupTotal[g]] = core::FormatNumber(code, true, groupSum);
      row[groupTotal[g] + 1] = core::FormatPercentOf(true, groupSum, amount);
      row[groupTotal[g] + 2] = core::FormatNumber(code, true, margin);
    }
    row[marginPercent] = core::FormatPercentOf(true, margin, amount);
    // Group totals are already written and the placeholder column of an empty group stays blank,
    // so just entry columns and Altri are filled here.
    for (int c = 5; c < width; ++c)
      if (c != marginPercent && (entryColumn.contains(c) || c == others))
        row[c] = core::FormatNumber(code, true, cells[c]);
    for (int i = 0; i < questions.size(); ++i) row[t.questionColumns[i]] = h.RISPOSTE3[questions[i]];
    t.rows.append(row);
  }
  // Totals two rows below the last document, the percentages left out.
  bool bad = false;
  QStringList totals(width);
  totals[3] = QStringLiteral("Totali ");
  // Holds the amount, Altri, the entry columns, and the total and margin of each group.
  // Percentages and question answers cannot be added up.
  QList<int> summed{4, others};
  for (int g = 0; g < 3; ++g) {
    for (int e : groups[g]) summed << entryColumn[e];
    summed << groupTotal[g] << groupTotal[g] + 2;
  }
  const int lastDocument = int(t.rows.size()) - 1;
  for (int c : summed) {
    double s = 0;
    // Sums the cells as shown, so a total agrees with the printed figures above it.
    for (int r = 1; r <= lastDocument; ++r) s += Read(t.rows[r][c], code, bad);
    totals[c] = core::FormatNumber(code, true, s);
  }
  t.rows << QStringList(width) << totals;
  t.lastRow = int(t.rows.size()) - 1;
  core::ReportNumericErrors(bad, QStringLiteral("Tabella Margini"));
  return t;
}

// Keeps the bare pointer without owning it, so the object must outlive its use here. A second call
// replaces the first.
void InstallCategorySummaryWindows(CategorySummaryWindows* windows) { gCategoryWindows = windows; }

void ShowCategorySummary(int kind, const documents::DocumentParameters& p, const documents::DocumentIndexNode* index) {
  const QList<int> lists = CategoryListsInUse();
  if (lists.isEmpty()) {
    core::ShowError(QStringLiteral("Nessuna categoria risulta definita"));
    return;
  }
  CategoryChoiceState& state = CategoryChoice();
  // The dialog writes the user's choice into the shared state, so the state may be read for the
  // build only after a confirmed return.
  if (gCategoryWindows == nullptr || !gCategoryWindows->choose(lists, state)) return;
  CategoryTable table = state.CategoryMarginTable
                            ? BuildCategoryMarginTableOf(kind, p, index, state.CategoryList)
                            : BuildCategoryTableOf(kind, p, index, state.CategoryList, state.CategorySummaryType);
  gCategoryWindows->show(table, state.CategoryMarginTable
                                    ? QStringLiteral("Tabella con Margine differenziato")
                                    : CategoryTableCaption(state.CategoryList, state.CategorySummaryType));
}

}  // namespace summaries
