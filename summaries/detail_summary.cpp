// The detail summary of the document lines.
#include "summaries/detail_summary.h"

#include <QFile>
#include <QHash>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/shared_texts.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_files.h"
#include "documents/document_index.h"
#include "documents/document_index_search.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/header_packing.h"
#include "documents/line_pricing.h"
#include "masters/analysis_categories.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "summaries/document_summary.h"
#include "warehouse/line_merging.h"

namespace summaries {

namespace {

// Turns the lines of the documents in an index list into a table of text cells, with optional cost
// columns, grouping, sums per document and totals. DetailRequestOf gathers the options;
// BuildDetailSummary drops unwanted documents, then collects, filters and merges the lines before
// writing rows. Later steps, condensing to documents, totals and the article list, parse the cells
// back from text. Column numbers and the "*" mark are therefore a contract between these functions
// and DetailColumnTitles. The pointer below is the window that displays the result, null until
// installed.
DetailSummaryWindow* gDetailWindow = nullptr;

QString Format(int code, double value) { return core::FormatNumber(code, true, value); }

// Text of a cell that carries the grouped mark (empty with grouping and significant columns only).
QString Marked(const DetailRequest& r, bool grouped, const QString& value) {
  // A grouped value 12 becomes "* 12" and an ungrouped one " 12". Code that parses such a cell has
  // to drop the star first. The first test blanks the cell whether or not this very line was
  // grouped.
  if (r.detail.GroupEqualArticles && r.detail.OnlySignificantColumns) return {};
  if (value.trimmed().isEmpty()) return {};
  return (grouped ? QStringLiteral("*") : QString()) + u' ' + value;
}

// The header tests of the detail summary, on the header of a document of the kind.
bool DocumentKept(const DetailRequest& r, int kind, const documents::Rec_TestFatt2v& h) {
  const SummaryFilter& f = r.filter;
  // The exact-match choice travels through the shared search state, not through a parameter, so it
  // must be set before HeaderMatchesSearch is called.
  documents::DocumentSearch().SearchExactly = r.exactMatch;
  if (!documents::HeaderMatchesSearch(h, kind, f.SearchText, r.usedQuestions, f.SearchFields)) return false;
  if (r.detail.FilterByRecipient && !LineTextMatches(r.detail.RecipientText, documents::DocumentPartyNameOf(h),
                                                     r.detail.RecipientStarts, r.detail.RecipientContains))
    return false;
  // For the work type and the phase, 0 or less means that no filter is set.
  if (f.WorkTypeFilter > 0 && f.WorkTypeFilter != h.TipoLavDoc) return false;
  if (f.WorkPhaseFilter > 0 && f.WorkPhaseFilter != h.NumFaseDoc) return false;
  return core::MatchesTriStateFilter(f.PhaseDoneFilter, h.FaseDocFineOk) &&
         core::MatchesTriStateFilter(f.EInvoiceFilter, h.FatturaPaOk) &&
         core::MatchesTriStateFilter(f.CreditNoteFilter, h.NotaCreditoOk) && documents::MayAccessDocument(h);
}

// A line stays when it passes each test that is switched on. The amount filter is 0 for no test, 1
// for lines with a non-zero amount and 2 for lines with a zero amount.
void FilterDetailLines(const DetailRequest& r, documents::LineChain lines) {
  const SummaryDetailOptions& d = r.detail;
  if (!d.FilterByCode && !d.FilterByDescription && r.amountFilter <= 0) return;
  documents::ARTC* node = lines.head;
  while (node != nullptr) {
    // The successor is saved first, because the node may be deleted before the loop moves on.
    documents::ARTC* next = node->Pasucc;
    // Uses the price before discounts; either a zero quantity or a zero price makes the line count
    // as zero.
    const bool zero = node->REC.QTA1 * node->REC.PRZ == 0;
    const bool keep =
        (!d.FilterByCode || LineTextMatches(d.CodeText, node->REC.CODART, d.CodeStarts, d.CodeContains)) &&
        (!d.FilterByDescription ||
         LineTextMatches(d.DescriptionText, node->REC.DSCR, d.DescriptionStarts, d.DescriptionContains)) &&
        (r.amountFilter == 0 || (r.amountFilter == 1 && !zero) || (r.amountFilter == 2 && zero));
    if (!keep) documents::DeleteLineFrom(lines, node);
    node = next;
  }
}

// Running sums of one document in full precision, filled by AppendLineRow and written out by
// AppendSumRow. Cost and margin stay 0 without cost columns.
struct DocumentSums {
  double amount = 0, cost = 0, margin = 0;
};

// One line's row; the document is the index node's, with its header.
// The texts a row repeats from its document or from the other rows are the shared ones of texts.
void AppendLineRow(DetailSummary& s, const DetailRequest& r, const documents::DocumentIndexNode& n,
                   const documents::Rec_TestFatt2v& h, documents::ARTC& line, double headerFactor, DocumentSums& sums,
                   core::SharedTexts& texts) {
  const documents::Rec_DettFatt2v& l = line.REC;
  const bool grouped = line.ArtcRaggrOk;
  const core::SystemDataState& sys = core::SystemData();
  // The unit price after the line's three discounts and the header discount. A price of 50 with
  // line factor 0.9 and header factor 0.98 gives 44.1, and 3 pieces give an amount of 132.3.
  const double net = l.PRZ * documents::ComputeDiscountFactor(l.SC1, l.SC2, l.SC_3) * headerFactor;
  const double amount = l.QTA1 * net;
  sums.amount += amount;
  QStringList row(s.columnCount());
  // Sum rows are counted too, so the progressive number equals the row's index in the table.
  row[0] = core::FormatIntegerBlankZero(s.rows.size());
  const auto marked = [&](const QString& text) { return texts.shared(Marked(r, grouped, text)); };
  // This cell also tells rows of different documents apart when CondenseToDocuments joins them,
  // and it has to be filled for line rows and empty for sum rows.
  row[1] = texts.shared((r.detail.GroupEqualArticles ? QStringLiteral("N.") : QStringLiteral("*")) +
                        core::FormatInteger(n.number));
  row[2] = marked(documents::DocumentNumberTextOf(h, r.alphanumericNumbers) + u'/' +
                  documents::SeriesLetterFromIndex(n.series));
  row[3] = marked(texts.date(h.DGG, h.DMM, h.DAA));
  row[4] = texts.shared(r.detail.GroupByCodePrefix && r.detail.GroupCodePrefixLength > 0
                            ? core::ShortenWithEllipsis(l.CODART, r.detail.GroupCodePrefixLength)
                            : l.CODART);
  row[5] = l.DSCR;
  row[6] = texts.number(sys.QuantityFormat, l.QTA1);
  row[7] = marked(documents::DocumentPartyNameOf(h));
  row[8] = texts.number(documents::PriceFormatCodeOf(r.kind), net);
  row[9] = texts.number(documents::GetAmountFormatCode(), amount);
  if (s.costColumns) {
    // Cost and price are both brought to net of VAT before they are compared, each by its own
    // system setting. The price in column 8 is left as entered in this respect.
    const double cost = core::RemoveVatIf(sys.PurchaseCostsIncludeVat, l.CstUlt, l.IVA3);
    const double netNoVat = core::RemoveVatIf(sys.SalePricesIncludeVat, net, l.IVA3);
    const double margin = netNoVat - cost;
    sums.cost += l.QTA1 * cost;
    sums.margin += l.QTA1 * margin;
    row[10] = texts.shared(l.UM3);
    // With margins only, the rows are later joined into one per document, where a unit cost or
    // unit margin has no meaning.
    if (!r.marginOnly) {
      row[11] = marked(texts.number(sys.PurchaseCostFormat, cost));
      row[12] = marked(texts.number(sys.PurchaseCostFormat, margin));
    }
    row[13] = marked(texts.number(sys.PurchaseCostFormat, l.QTA1 * cost));
    row[14] = marked(texts.number(sys.PurchaseCostFormat, l.QTA1 * margin));
    // The mark-up is the margin over the cost, not over the price: margin 40 on cost 60 gives
    // 66.67%. A zero cost leaves the cell blank, as there is nothing to divide by.
    row[15] = marked(cost == 0 ? QString() : core::FormatPercentOf(true, margin, cost));
    row[16] = marked(h.DestMercNom);
    row[17] = marked(h.DestMercInd);
    row[18] = marked(h.DestMercCit);
    row[19] = texts.number(documents::QuantityFormatCodeFineOf(r.kind), l.Ncolli);
    row[20] = marked(texts.number(core::Tables().VatRateFormat, l.IVA3));
    row[21] = marked(documents::FormatDiscountText(l.SC1, l.SC2, l.SC_3));
    for (int k = 1; k <= 6; ++k) row[21 + k] = marked(l.ColAgg[k]);
    // List 6 goes with CodProd0 and lists 3, 4 and 5 with CodProd1 to CodProd3. The order must
    // match the captions in DetailColumnTitles, which fill columns 28 to 31.
    const int lists[4] = {6, 3, 4, 5};
    const int codes[4] = {l.CodProd0, l.CodProd1, l.CodProd2, l.CodProd3};
    for (int k = 0; k < 4; ++k)
      row[28 + k] = marked(masters::GetCategoryText(lists[k], codes[k], masters::CategoryTextForm::Text));
    if (r.detail.ShowExtraFields) {
      // The article's unit weight and five list prices; the total weight comes with the totals.
      if (storage::PuntElem article = documents::GetLineArticle(&line)) {
        const storage::PArchivio articles = storage::ArticlesArchive();
        row[32] = marked(storage::GetElementPredefinedFieldValue(articles, article, storage::kArtUnitWeight).trimmed());
        // Fields 6 to 10 go to columns 34 to 38. Column 33 is skipped because BuildDetailSummary
        // fills it from the totals.
        for (int k = 0; k < 5; ++k)
          row[34 + k] = marked(storage::GetElementPredefinedFieldValue(articles, article, 6 + k).trimmed());
      }
    }
  }
  s.rows.append(row);
}

// Columns 1 to 4 stay empty on purpose: condensing, totals and the article list recognise by them,
// or by the mark in column 5, that this row is no line.
void AppendSumRow(DetailSummary& s, int number, const DocumentSums& sums) {
  QStringList row(s.columnCount());
  row[0] = core::FormatIntegerBlankZero(s.rows.size());
  row[5] = QLatin1String(kDocumentSumMark) + QString::number(number) + u')';
  row[9] = Format(documents::GetAmountFormatCode(), sums.amount);
  if (s.costColumns) {
    const int code = core::SystemData().PurchaseCostFormat;
    row[13] = Format(code, sums.cost);
    row[14] = Format(code, sums.margin);
    row[15] = sums.cost == 0 ? QString() : core::FormatPercentOf(true, sums.margin, sums.cost);
  }
  s.rows.append(row);
}

// One row a document: amounts, costs and margins summed, the mark-up of the sums.
void CondenseToDocuments(DetailSummary& s) {
  const int code = core::SystemData().PurchaseCostFormat;
  const int totals = core::SystemData().TotalsFormat;
  // Titles of columns that lose their meaning are blanked but the columns stay, so the column
  // numbers hold for the code that follows.
  for (int c : {4, 5, 6, 8, 10, 11, 12}) s.rows[0][c].clear();
  for (int c = 19; c < s.columnCount(); ++c) s.rows[0][c].clear();
  QList<QStringList> kept{s.rows[0]};
  for (int r = 1; r < s.rows.size(); ++r) {
    // The document's row starts as a copy of its first line's row, which supplies number, date,
    // name and destination.
    QStringList row = s.rows[r];
    // Drops the sum rows, whose amounts would repeat those of the lines.
    if (row[1].trimmed().isEmpty()) continue;
    double amount = core::TextToFloatDef0(row[9], totals), cost = core::TextToFloatDef0(row[13], code),
           margin = core::TextToFloatDef0(row[14], code);
    // Joins neighbouring rows with the same text in column 1, so the rows of a document must lie
    // next to each other. The outer counter moves along and the joined rows are not visited again.
    while (r + 1 < s.rows.size() && s.rows[r + 1][1] == row[1]) {
      ++r;
      amount += core::TextToFloatDef0(s.rows[r][9], totals);
      cost += core::TextToFloatDef0(s.rows[r][13], code);
      margin += core::TextToFloatDef0(s.rows[r][14], code);
    }
    row[9] = Format(totals, amount);
    row[13] = Format(code, cost);
    row[14] = Format(code, margin);
    // Worked out anew from the sums. Costs 100 and 300 with margins 50 and 30 give 80 over 400,
    // that is 20%, where averaging the two lines' 50% and 10% would give 30%.
    row[15] = core::FormatPercentOfWithZero(true, margin, cost);
    // Column 12 needs no clearing, because AppendLineRow leaves it empty when only margins are
    // wanted.
    for (int c : {4, 5, 6, 8, 10, 11}) row[c].clear();
    for (int c = 19; c <= 31; ++c) row[c].clear();
    // Renumbers from 1, as the title row is already in the kept list.
    row[0] = QString::number(kept.size());
    kept.append(row);
  }
  s.rows = kept;
}

}  // namespace

// Only the line's text is put in upper case, so the filter text must arrive in upper case. With
// filter "AB", the line "abc" matches by starts or by contains but not when both are off, since
// then the whole text must be equal. An empty filter matches any line under starts or contains.
bool LineTextMatches(const QString& filterText, const QString& lineText, bool starts, bool contains) {
  QString text = starts ? lineText.left(filterText.size()) : lineText;
  text = text.toUpper();
  return contains ? text.contains(filterText) : text == filterText;
}

// The position of a title is the column number used throughout: 10 columns without costs, 39 with
// them. Without the extra fields their titles are empty texts, so the count stays the same.
QStringList DetailColumnTitles(int kind, bool costColumns, bool extraFields) {
  QStringList t{
      QStringLiteral("Progr"),
      QStringLiteral("N."),
      QStringLiteral("Doc."),
      QStringLiteral("Data"),
      QStringLiteral("Cod."),
      QStringLiteral("Descrizione"),
      QStringLiteral("Q.tà"),
      QStringLiteral("Nome"),
      core::SystemData().SalePricesIncludeVat ? QStringLiteral("Prezzo U. i.c.") : QStringLiteral("Prezzo U. i.e."),
      QStringLiteral("Importo")};
  if (!costColumns) return t;
  t << QStringLiteral("U.M.") << QStringLiteral("Costo U. i.e.") << QStringLiteral("Margine U. i.e.")
    << QStringLiteral("Costo Tot.") << QStringLiteral("Margine Tot.") << QStringLiteral("Ricarico")
    << QStringLiteral("Dest. Merce") << QStringLiteral("Dest. Merce") << QStringLiteral("Dest. Merce")
    << (documents::IsDeliveredQuantityTrackedOf(kind) ? QStringLiteral("Consegnato") : QStringLiteral("N.Colli"))
    << QStringLiteral("IVA") << QStringLiteral("Sc%");
  for (int k = 1; k <= 6; ++k) t << storage::GetExtraColumnShortTitle(k);
  for (int list : {6, 3, 4, 5}) t << masters::GetCategoryListCaption(list);
  t << (extraFields ? QStringLiteral("Peso Un") : QString()) << (extraFields ? QStringLiteral("Peso Tot") : QString());
  for (int k = 1; k <= 5; ++k) t << (extraFields ? QStringLiteral("Prezzo ") + QString::number(k) : QString());
  return t;
}

DetailSummary BuildDetailSummary(documents::DocumentIndexNode* index, const DetailRequest& r) {
  DetailSummary s;
  s.costColumns = r.costColumns;
  // The titles go in first, because row numbers are taken from the size of the list.
  s.rows.append(DetailColumnTitles(r.kind, r.costColumns, r.detail.ShowExtraFields));
  // First pass: the documents left out lose their record numbers.
  const int kind = r.kind;
  const auto leaveOut = [&](documents::DocumentIndexNode& n, const documents::FileRec_TestFatt2v& rec) {
    // The node stays in the list and loses just its record numbers. This changes the caller's
    // index, so a later summary with wider filters needs a newly built one.
    if (!DocumentKept(r, kind, rec.REC)) n.headerRecord = n.firstLineRecord = documents::kNoRecord;
  };
  ForEachIndexedHeader(kind, index, r.filter, leaveOut);
  documents::DocumentLines lines;
  documents::AppendIndexListLines(index, SummaryIndexFilter(kind, r.filter), lines.chain());
  // Filtering must come before merging, or a merged row would include quantities from lines the
  // user has excluded.
  FilterDetailLines(r, lines.chain());
  if (r.detail.GroupEqualArticles)
    // Lines of several documents: each judged by its own document's year.
    warehouse::MergeEqualLinesOf(lines.chain(), warehouse::MergePrices::Any,
                                 r.detail.OnlySignificantRows ? warehouse::GroupArticlesMode::DropUncoded
                                                              : warehouse::GroupArticlesMode::ArticlesOnly,
                                 r.detail.GroupByCodePrefix ? r.detail.GroupCodePrefixLength : 0, 0);
  else
    for (documents::ARTC* line = lines.first(); line; line = line->Pasucc) line->ArtcRaggrOk = false;
  // Second pass: the rows of each kept and active document, in scan order, from the lines
  // gathered, filtered and grouped above; the header discount factor is the header read's.
  // Each document's lines in their order, found once: a walk of every line for each document
  // made a year's summary take as long as its documents times its lines.
  const auto keyOf = [](int number, int year, int series) {
    // Packs number, year and series into separate bits: number 5, year 2024, series 1 gives 5
    // times 2^32 plus 518145. The unsigned casts keep a negative value from spilling over the
    // other parts.
    return (quint64(quint32(number)) << 32) | (quint64(quint16(year)) << 8) | quint64(quint8(series));
  };
  QHash<quint64, QList<documents::ARTC*>> linesOf;
  for (documents::ARTC* line = lines.first(); line; line = line->Pasucc)
    linesOf[keyOf(line->ecNdoc, line->ecAnno, int(line->Peso3))].append(line);
  core::SharedTexts texts;
  const auto appendRows = [&](documents::DocumentIndexNode& n, const documents::FileRec_TestFatt2v& rec) {
    // Stato2 is not looked at in the first pass, so documents with 'A' are left out here and their
    // gathered lines get no row.
    if (rec.Stato2 == 'A' || !documents::MayAccessDocument(rec.REC)) return;
    const double headerFactor = documents::HeaderDiscountFactorOf(rec.REC);
    DocumentSums sums;
    // A document whose lines were filtered or merged away gets an empty list, hence neither rows
    // nor a sum row.
    const QList<documents::ARTC*> own = linesOf.value(keyOf(n.number, n.year, n.series));
    for (documents::ARTC* line : own) AppendLineRow(s, r, n, rec.REC, *line, headerFactor, sums, texts);
    if (!own.isEmpty() && r.detail.SumPerDocument) AppendSumRow(s, n.number, sums);
  };
  ForEachIndexedHeader(kind, index, r.filter, appendRows);
  // Condensing has to precede the totals, because they remember row numbers for the weight cells
  // and count one unit per remaining row.
  if (r.marginOnly && r.costColumns) CondenseToDocuments(s);
  s.totals = ComputeDetailTotals(s, r);
  for (const auto& [row, text] : s.totals.weightCells) s.rows[row][33] = text;
  return s;
}

namespace {
// The format of the articles' weight field: its decimals code, 17 without a weight field.
int WeightFormat() {
  const storage::PArchivio articles = storage::ArticlesArchive();
  return articles != nullptr && articles->Arita > 0
             ? storage::GetPredefinedFieldFormatCode(storage::kArtUnitWeight, 17, articles)
             : 17;
}
}  // namespace

// Adds up the cells as shown, so the totals agree with the table and not with the unrounded values
// behind it.
DetailTotals ComputeDetailTotals(const DetailSummary& s, const DetailRequest& r) {
  DetailTotals t;
  const core::SystemDataState& sys = core::SystemData();
  // Each row is then a whole document with its quantity cell cleared, so it counts as 1 and no
  // quantity label is shown.
  const bool marginRows = r.marginOnly && s.costColumns;
  for (int row = 1; row < s.rows.size(); ++row) {
    const QStringList& cells = s.rows[row];
    if (cells[1].trimmed().isEmpty() && cells[2].trimmed().isEmpty() && cells[3].trimmed().isEmpty()) continue;
    // A sum row repeats the lines above it and would double the totals.
    if (cells[5].contains(QLatin1String(kDocumentSumMark))) continue;
    t.quantity += marginRows ? 1 : core::TextToFloatDef0(cells[6], sys.QuantityFormat);
    t.amount += core::TextToFloatDef0(cells[9], sys.TotalsFormat);
    if (s.costColumns) {
      // The grouped mark is removed before parsing, since Marked may have put it in front of the
      // number.
      t.cost += core::TextToFloatDef0(QString(cells[13]).remove(u'*'), sys.PurchaseCostFormat);
      t.margin += core::TextToFloatDef0(QString(cells[14]).remove(u'*'), sys.PurchaseCostFormat);
    }
    // Column 32 does not exist without cost columns, so both conditions are needed before reading
    // it.
    if (s.costColumns && r.detail.ShowExtraFields) {
      const double quantity = marginRows ? 1 : core::TextToFloatDef0(cells[6], sys.QuantityFormat);
      // The row's weight is unit weight times quantity: 2.5 with quantity 4 gives 10.
      const double weight = core::TextToFloatDef0(QString(cells[32]).remove(u'*'), WeightFormat()) * quantity;
      const bool grouped = r.detail.GroupEqualArticles && cells[32].contains(u'*');
      if (grouped) t.weightGrouped = true;
      t.weight += weight;
      // The summary is const here, so the total weights are returned with their row numbers and
      // BuildDetailSummary writes them into column 33.
      t.weightCells.append(
          {row, (grouped ? QStringLiteral("* ") : QString()) + core::FormatNumber(sys.QuantityFormat, true, weight)});
    }
  }
  if (r.detail.ShowExtraFields)
    t.weightLabel = QStringLiteral("Peso totale   ") + (t.weightGrouped ? QStringLiteral("* ") : QString()) +
                    core::FormatNumber(sys.QuantityFormat, false, t.weight);
  t.quantityLabel =
      marginRows ? QString()
                 : QStringLiteral("Totale quantità ") + core::FormatNumber(sys.QuantityFormat, false, t.quantity);
  t.amountLabel = QStringLiteral("Totale Importo  ") + core::FormatNumber(sys.TotalsFormat, false, t.amount);
  // With grouped lines the cost labels stay empty, as costs and margins of merged rows may say
  // little.
  if (s.costColumns && !r.detail.GroupEqualArticles) {
    t.costLabel = QStringLiteral("Costo totale   ") + core::FormatNumber(sys.PurchaseCostFormat, false, t.cost);
    t.marginLabel = QStringLiteral("Margine totale ") + core::FormatNumber(sys.PurchaseCostFormat, false, t.margin);
    // Total margin over total cost, so large lines weigh more than in an average of the row
    // percentages.
    t.markUpLabel = QStringLiteral("Ricarico medio ") + core::FormatPercentOfWithZero(true, t.margin, t.cost);
  }
  // The note explains the star and is left out when Marked blanks the starred cells.
  if (r.detail.GroupEqualArticles && !r.detail.OnlySignificantColumns)
    t.note = QStringLiteral("* Rappresentano i Dati raggruppati e possono risultare poco significativi");
  return t;
}

// Turns the rows back into document lines, writes them to the file and returns how many there
// were. Data missing from the table is taken from the article archive.
int WriteDetailArticleList(const DetailSummary& s, const QString& fileName) {
  const core::SystemDataState& sys = core::SystemData();
  // The list is written from lines of its own: the document being edited keeps its lines.
  documents::DocumentLines list;
  bool bad = false;
  int written = 0;
  const storage::PArchivio articles = storage::ArticlesArchive();
  for (int row = 1; row < s.rows.size(); ++row) {
    const QStringList& cells = s.rows[row];
    // Sum rows have no code and are skipped here; a table condensed to documents has lost its
    // codes and yields no lines.
    if (cells.value(4).trimmed().isEmpty()) continue;
    documents::ARTC line;
    documents::Rec_DettFatt2v& l = line.REC;
    l.CODART = cells[4].trimmed();
    l.DSCR = cells[5];
    l.QTA1 = core::TextToFloatFlag(cells[6], sys.QuantityFormat, bad);
    // Column 8 already has the discounts worked in, so no discount is set on the new line.
    l.PRZ = core::TextToFloatFlag(QString(cells[8]).replace(u'*', u' '), sys.SalePriceFormat, bad);
    line.Importo3 = l.PRZ * l.QTA1;
    // The search leaves the element it found in PElemtr, so that has to be read before another
    // search moves it.
    if (documents::FindArticleForCode(l.CODART) && articles != nullptr && articles->PElemtr != nullptr) {
      const storage::PuntElem a = articles->PElemtr;
      l.IVA3 = documents::GetArticleNumericField(a, storage::kArtVat);
      l.CstUlt = documents::GetArticleNumericField(a, storage::kArtLastCost);
      l.CodProd0 =
          core::TextToIntDef0(storage::GetElementPredefinedFieldValue(articles, a, storage::kArtMerchandiseCategory));
      l.CodProd1 = core::TextToIntDef0(storage::GetElementPredefinedFieldValue(articles, a, storage::kArtCategoryA));
      l.CodProd2 = core::TextToIntDef0(storage::GetElementPredefinedFieldValue(articles, a, storage::kArtCategoryB));
      l.CodProd3 = core::TextToIntDef0(storage::GetElementPredefinedFieldValue(articles, a, storage::kArtCategoryC));
      l.UM3 = storage::GetElementPredefinedFieldValue(articles, a, storage::kArtUnit).trimmed();
      // Fields 73 to 78 fill the six extra columns.
      for (int k = 1; k <= 6; ++k) l.ColAgg[k] = storage::GetElementPredefinedFieldValue(articles, a, 72 + k).trimmed();
    } else {
      // An unknown code keeps its text, quantity and price from the row and gets the default VAT
      // rate.
      l.IVA3 = sys.DefaultVatRate;
    }
    list.append(line);
    ++written;
  }
  documents::SaveLinesToFileOf(list.first(), fileName, false);
  // A cell that cannot be read does not stop the list; the problem is reported once, after the
  // file has been written.
  core::ReportNumericErrors(bad, QString());
  return written;
}

// Copies the options of the run into one request, so that the functions building the table take
// them from there.
DetailRequest DetailRequestOf(int kind, const documents::DocumentParameters& p, const SummaryFilter& filter) {
  DetailRequest r;
  r.kind = kind;
  r.filter = filter;
  r.detail = SummaryRun().detail;
  r.marginOnly = SummaryRun().options.MarginOnly;
  r.exactMatch = SummaryRun().options.ExactMatch;
  r.amountFilter = core::Customisation().DetailAmountFilter;
  // Cost columns need a client document and the user's right to see purchase costs; for other
  // kinds the right is not checked at all.
  r.costColumns = documents::IsClientDocumentKind(kind) && core::CheckPurchaseCostAccess();
  r.phaseMode = p.DocWorkPhases;
  r.alphanumericNumbers = p.DocAlphanumericNumber;
  r.usedQuestions = 0;
  // Finds the highest question with a label: labels at 1, 2 and 7 give 7, blank ones in between
  // included. Without labels it stays 0.
  for (int n = 33; n >= 1; --n)
    if (!p.DocParamQuestions[n].trimmed().isEmpty()) {
      r.usedQuestions = n;
      break;
    }
  return r;
}

// The pointer is not owned, so the window object must outlive its use here.
void InstallDetailSummaryWindow(DetailSummaryWindow* window) { gDetailWindow = window; }

void ShowDetailSummary(int kind, const documents::DocumentParameters& p, const SummaryFilter& filter,
                       documents::DocumentIndexNode* index) {
  const DetailRequest request = DetailRequestOf(kind, p, filter);
  // The index loses the record numbers of the documents left out. The summary is not const, so the
  // window may change it while it runs.
  DetailSummary summary = BuildDetailSummary(index, request);
  if (gDetailWindow != nullptr) gDetailWindow->run(summary, request);
}

}  // namespace summaries
