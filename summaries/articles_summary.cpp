// The articles summary: lines gathered from the documents, sorted and grouped by article, the
// total rows with stock data and the quantity to order.
#include "summaries/articles_summary.h"

#include <algorithm>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_prepare.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/line_pricing.h"
#include "masters/analysis_categories.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "summaries/document_summary.h"
#include "summaries/summary_filter.h"

namespace summaries {

namespace articles_summary_detail {

// Turns the coded lines of a list of documents into a text table: one row for each line, sorted by
// article key, and a total row closing each group. The run starts from a filter dialog, which
// yields the document list and a header test; the fill lays out the columns, gathers, sorts and
// groups, and may then reduce the table to its totals. Cells are kept as text, so quantities are
// formatted into a row and parsed back for sums and order quantities. The column layout must be
// set before a row is built, since rows are indexed through it. Options pass through an offer that
// depends on the kind and on the fields of the articles archive.
constexpr int kTrailingColumns = 15;
// Numbers of predefined fields in the articles archive, read through
// GetElementPredefinedFieldValue when a group is closed.
constexpr int kMinimumField = 12, kUnitField = 4, kSupplierField = 23;
// The order is that of CodProd0 to CodProd3 on a line. Titles and cells both index this array, so
// a change here moves the two together.
constexpr int kCategoryLists[4] = {6, 3, 4, 5};

// Not owned here: nothing in this code deletes it, so the installer must keep the window alive
// while the summary can be opened.
ArticlesSummaryWindow* gWindow = nullptr;

int QuantityCode() { return core::SystemData().QuantityFormat; }

QString QuantityText(double value) { return core::FormatNumber(QuantityCode(), true, value); }

// Must use the same format code as QuantityText, because it reads back cells written by it as well
// as archive fields. A text that is not a number is reported through error.
double ReadQuantity(const QString& text, bool& error) { return core::TextToFloatFlag(text, QuantityCode(), error); }

// Decides both the stock options of the offer and the presence of the order column, so a nonzero
// toOrder column goes with the kinds whose offer has stockOptions.
bool IsOrderingKind(int kind) { return kind == 3 || kind == 4; }

// One line row of a document.
QStringList LineRow(const ArticlesSummaryColumns& c, const documents::Document& document, const documents::ARTC& line,
                    bool tracked, const QString& party) {
  const documents::Rec_TestFatt2v& h = document.head();
  QStringList row(c.count);
  const QString code = core::TrimUpper(line.REC.CODART);
  row[c.code] = code;
  row[c.description] = line.REC.DSCR;
  row[c.progressive] = QString::number(document.ref.number);
  QString number = h.ALFN_FATT2.trimmed();
  // A number that already carries a slash is left alone; otherwise the series letter is added, so
  // "12" in the series with letter A becomes "12/A".
  if (!number.contains(u'/')) number += u'/' + QString(documents::SeriesLetterFromIndex(document.ref.series));
  row[c.number] = number;
  row[c.date] = core::DateText(h.DGG, h.DMM, h.DAA);
  row[c.party] = party;
  // For kinds that track deliveries Ncolli holds the delivered quantity, so the row counts only
  // the rest: 10 ordered and 4 delivered give 6. For other kinds the full quantity counts, and
  // Ncolli is merely shown in its own column.
  row[c.quantity] = QuantityText(tracked ? line.REC.QTA1 - line.REC.Ncolli : line.REC.QTA1);
  double delivered = line.REC.Ncolli;
  row[c.delivered] =
      core::RoundAndFormatNumber(delivered, documents::QuantityFormatCodeFineOf(document.ref.kind), true);
  const int categories[4] = {line.REC.CodProd0, line.REC.CodProd1, line.REC.CodProd2, line.REC.CodProd3};
  for (int i = 0; i < 4; ++i)
    row[c.categories + i] =
        masters::GetCategoryText(kCategoryLists[i], categories[i], masters::CategoryTextForm::NumberedText);
  // ColAgg is used from index 1 to 6 while the columns start at extras, hence the shift by one.
  for (int i = 1; i <= 6; ++i) row[c.extras + i - 1] = line.REC.ColAgg[i];
  row[c.destinations] = h.DestMercNom;
  row[c.destinations + 1] = h.DestMercInd;
  row[c.destinations + 2] = h.DestMercCit;
  // Groups are formed on this key and not on the code, so "AB 12" and "AB12" fall under the same
  // article.
  row[c.key] = core::RemoveBlanks(code);
  return row;
}

// The line rows of every document of the list that counts.
QList<QStringList> GatherLineRows(const ArticlesSummaryColumns& c, int kind, const documents::DocumentIndexNode* list,
                                  const DocumentMatch& matches) {
  const bool tracked = documents::IsDeliveredQuantityTrackedOf(kind);
  documents::DocumentReaders readers;
  QList<QStringList> rows;
  for (const documents::DocumentIndexNode* n = list; n != nullptr; n = n->next) {
    const documents::DocumentReadResult read = readers.read({kind, n->year, n->series, n->number});
    // A document that cannot be read is passed over without a message, as is one whose state is
    // 'A'; neither adds to a sum.
    if (!read || read.document->header.Stato2 == 'A') continue;
    const documents::Document& document = *read.document;
    // An empty matches function accepts every header, so the test is called only when one was
    // given.
    if (!documents::MayAccessDocument(document.head()) || (matches && !matches(document.head()))) continue;
    const QString party = documents::DocumentPartyNameOf(document.head());
    // Lines without an article code have no group to belong to and are left out here.
    for (const documents::ARTC* line = document.lines.first(); line != nullptr; line = line->Pasucc)
      if (!line->REC.CODART.trimmed().isEmpty()) rows.append(LineRow(c, document, *line, tracked, party));
  }
  return rows;
}

void SortRowsByColumn(QList<QStringList>& rows, int column) {
  // The comparison is on text, so "10" comes before "9". Stability matters: lines of the same
  // article stay in document order, and a later sort by supplier keeps the articles of one
  // supplier in key order.
  std::stable_sort(rows.begin(), rows.end(),
                   [column](const QStringList& a, const QStringList& b) { return a[column] < b[column]; });
}

void NumberRows(QList<QStringList>& rows, int firstRow) {
  // Counts from 1 at firstRow; with firstRow 1 the title row at index 0 keeps its text.
  for (int r = firstRow; r < rows.size(); ++r) rows[r][ArticlesSummaryColumns::np] = QString::number(r - firstRow + 1);
}

}  // namespace articles_summary_detail
using namespace articles_summary_detail;

ArticlesSummaryOffer ArticlesSummaryOfferOf(int kind) {
  ArticlesSummaryOffer o;
  // Other kinds get an offer with everything false, which makes the rules clear all the options
  // tied to stock and ordering.
  if (!IsOrderingKind(kind)) return o;
  storage::PArchivio a = storage::ArticlesArchive();
  const bool managed = core::SystemData().ManageCommittedQuantity;
  o.stockOptions = true;
  o.subtractIncoming = managed && storage::HasPredefinedField(a, documents::kArtIncomingQuantity);
  o.addMinimum = storage::HasPredefinedField(a, kMinimumField);
  // Builds on subtractIncoming, so offering all quantities implies that the incoming quantity is
  // offered too.
  o.allQuantities = o.subtractIncoming && storage::HasPredefinedField(a, documents::kArtCommittedQuantity);
  return o;
}

ArticlesSummaryOptions ApplyArticlesSummaryRules(ArticlesSummaryOptions o, const ArticlesSummaryOffer& offer) {
  o.useStock = o.useStock && offer.stockOptions;
  o.allQuantities = o.allQuantities && offer.allQuantities;
  // Reads allQuantities after the line above has settled it. Swapping the two would let the
  // incoming quantity be subtracted when its column is not laid out.
  o.subtractIncoming = o.subtractIncoming && offer.subtractIncoming && o.allQuantities;
  o.addMinimum = o.addMinimum && offer.addMinimum;
  o.setFulfilled = o.setFulfilled && offer.stockOptions;
  o.onlyToOrder = o.onlyToOrder && o.onlyTotals && offer.stockOptions;
  // Forced on before the offer is applied, so for a kind without stock options the next two lines
  // clear both again, even when createOrders is true.
  if (o.createOrders) o.bySupplier = o.noConfirm = true;
  o.bySupplier = o.bySupplier && offer.stockOptions;
  o.noConfirm = o.noConfirm && o.bySupplier;
  return o;
}

ArticlesSummaryOptions KeptArticlesSummaryOptions() {
  const core::CustomisationState& c = core::Customisation();
  // createOrders is not among the kept states, so it starts from its default, true, on each call.
  ArticlesSummaryOptions o;
  o.useStock = c.ArticlesSummaryUseStock;
  o.subtractIncoming = c.ArticlesSummarySubtractIncoming;
  o.addMinimum = c.ArticlesSummaryAddMinStock;
  o.minimumFactor = c.ArticlesSummaryMinStockFactor;
  o.allQuantities = c.ArticlesSummaryAllQuantities;
  o.onlyTotals = c.ArticlesSummaryOnlyTotals;
  o.onlyToOrder = c.ArticlesSummaryOnlyToOrder;
  o.bySupplier = c.ArticlesSummaryBySupplier;
  o.noConfirm = c.ArticlesSummaryNoConfirm;
  o.setFulfilled = c.ArticlesSummarySetFulfilled;
  return o;
}

void KeepArticlesSummaryOptions(const ArticlesSummaryOptions& o, const ArticlesSummaryOffer& offer) {
  // The options passed in may already have been cleared by the rules for a kind that does not
  // offer them. Storing those would wipe the choice made for kinds 3 and 4, hence the test of the
  // offer before each group.
  core::CustomisationState& c = core::Customisation();
  // A hidden box keeps its stored state.
  if (offer.stockOptions) {
    c.ArticlesSummaryUseStock = o.useStock;
    c.ArticlesSummaryOnlyToOrder = o.onlyToOrder;
    c.ArticlesSummaryBySupplier = o.bySupplier;
    c.ArticlesSummaryNoConfirm = o.noConfirm;
    c.ArticlesSummarySetFulfilled = o.setFulfilled;
  }
  if (offer.subtractIncoming) c.ArticlesSummarySubtractIncoming = o.subtractIncoming;
  if (offer.addMinimum) c.ArticlesSummaryAddMinStock = o.addMinimum;
  if (offer.allQuantities) c.ArticlesSummaryAllQuantities = o.allQuantities;
  // The totals view and the factor do not depend on the offer and are stored for every kind.
  c.ArticlesSummaryOnlyTotals = o.onlyTotals;
  c.ArticlesSummaryMinStockFactor = o.minimumFactor;
}

ArticlesSummaryColumns LayoutArticlesSummaryColumns(int kind, bool allQuantities) {
  ArticlesSummaryColumns c;
  // The first column after the fixed ones, which end with stock at 10. Column 0 is the row number,
  // so 0 can stand for an absent column.
  int next = 11;
  if (IsOrderingKind(kind)) {
    c.toOrder = next++;
    if (allQuantities) {
      c.committed = next++;
      c.incoming = next++;
      c.available = next++;
    }
  }
  c.supplier = next++;
  c.delivered = next++;
  c.categories = next;
  c.extras = c.categories + 4;
  c.destinations = c.extras + 6;
  c.key = c.destinations + 3;
  // The 15 columns after the supplier are delivered, 4 categories, 6 extras, 3 destinations and
  // the key. Kind 1 gives supplier 11, key 26 and count 27; kind 3 with all quantities gives
  // supplier 15, key 30 and count 31. A new trailing column needs kTrailingColumns raised, or the
  // key falls outside the row.
  c.count = c.supplier + 1 + kTrailingColumns;
  return c;
}

QStringList ArticlesSummaryTitles(const ArticlesSummaryColumns& c, int kind, bool deliveredTracked, bool totalsView) {
  QStringList t(c.count);
  t[c.np] = QStringLiteral("N.P.");
  t[c.code] = QStringLiteral("Cod.Art.");
  t[c.description] = QStringLiteral("Descrizione");
  // A total stands for several documents, so the columns that identify a single one have no title
  // in the totals view.
  if (!totalsView) {
    t[c.progressive] = QStringLiteral("Progr.");
    t[c.number] = QStringLiteral("N.Doc");
    t[c.date] = QStringLiteral("Data Doc");
    t[c.party] = kind <= 4 ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
  }
  t[c.quantity] = QStringLiteral("Q.tà Doc");
  t[c.minimum] = QStringLiteral("Sc. Min");
  t[c.unit] = QStringLiteral("U.M.");
  t[c.stock] = QStringLiteral("in Magaz.");
  // Without the test an absent column, being 0, would overwrite the title of the row number; the
  // same holds for the three below.
  if (c.toOrder) t[c.toOrder] = QStringLiteral("da Ordinare");
  if (c.committed) t[c.committed] = QStringLiteral("Impegnata");
  if (c.incoming) t[c.incoming] = QStringLiteral("in Arrivo");
  if (c.available) t[c.available] = QStringLiteral("Disponibile");
  t[c.supplier] = QStringLiteral("Fornitore");
  t[c.delivered] = deliveredTracked ? QStringLiteral("Consegnato") : QStringLiteral("N.Colli");
  for (int i = 0; i < 4; ++i) t[c.categories + i] = masters::GetCategoryListCaption(kCategoryLists[i]);
  for (int i = 0; i < 6; ++i) t[c.extras + i] = storage::GetExtraColumnShortTitle(i + 1);
  for (int i = 0; i < 3; ++i) t[c.destinations + i] = QStringLiteral("Dest.Merce %1").arg(i + 1);
  t[c.key] = QStringLiteral("Rif.");
  return t;
}

QStringList CloseArticleGroup(const ArticlesSummaryTable& table, const ArticlesSummaryOptions& o, const QString& code,
                              double sum, bool& numericError) {
  const ArticlesSummaryColumns& c = table.columns;
  QStringList row(c.count);
  row[c.description] = QLatin1String(kGroupTotalText);
  row[c.quantity] = QuantityText(sum);
  storage::PArchivio a = storage::ArticlesArchive();
  const storage::PuntElem article = documents::FindArticle(code, 1);
  // An article missing from the archive still gets its total row, with the sum but no stock data
  // and no quantity to order.
  if (article == nullptr) return row;
  // Moves the archive's current element to this article and leaves it there; the previous position
  // is not restored.
  a->PElemtr = article;
  auto field = [&](int predefined) {
    return storage::GetElementPredefinedFieldValue(a, article, predefined).trimmed();
  };
  row[c.stock] = field(documents::kArtCurrentQuantity);
  row[c.unit] = field(kUnitField);
  row[c.minimum] = field(kMinimumField);
  if (c.committed) row[c.committed] = field(documents::kArtCommittedQuantity);
  if (c.incoming) row[c.incoming] = field(documents::kArtIncomingQuantity);
  if (c.available) row[c.available] = field(documents::kArtAvailableQuantity);
  row[c.supplier] = field(kSupplierField);
  if (!c.toOrder) return row;
  // With sum 20, stock 15, incoming 3, minimum 4 and factor 2, all options on, the need is 20 - 15
  // - 3 + 4 * 2 = 10. The committed and available quantities are only shown and take no part.
  double need = o.useStock ? sum - ReadQuantity(row[c.stock], numericError) : sum;
  if (o.subtractIncoming && c.incoming) need -= ReadQuantity(row[c.incoming], numericError);
  if (o.addMinimum) {
    // A factor of zero counts as 1, so asking for the minimum stock always takes it into account.
    const double factor = core::IsZero(o.minimumFactor) ? 1 : o.minimumFactor;
    need += ReadQuantity(row[c.minimum], numericError) * factor;
  }
  // The cell stays blank when nothing is needed, and the filter on articles to order relies on
  // that blank.
  if (need > 0) row[c.toOrder] = QuantityText(need);
  return row;
}

void FillArticlesSummary(ArticlesSummaryTable& table, const ArticlesSummaryOptions& o,
                         const documents::DocumentIndexNode* list, const DocumentMatch& matches) {
  // Comes first because the titles, the line rows and the total rows all take their column
  // positions from this layout.
  table.columns = LayoutArticlesSummaryColumns(table.kind, o.allQuantities);
  const ArticlesSummaryColumns& c = table.columns;
  table.rows = {
      ArticlesSummaryTitles(c, table.kind, documents::IsDeliveredQuantityTrackedOf(table.kind), o.onlyTotals)};
  table.totalsView = o.onlyTotals;
  table.numericError = false;
  QList<QStringList> lines = GatherLineRows(c, table.kind, list, matches);
  // One sort of all the lines: the groups follow from it.
  SortRowsByColumn(lines, c.key);
  // Numbered after the sort, so the numbers follow the displayed order; total rows get none in the
  // detailed view.
  for (int i = 0; i < lines.size(); ++i) lines[i][c.np] = QString::number(i + 1);
  QString key, code;
  double sum = 0;
  bool open = false;
  QList<int> totalRows;
  // Runs when the key changes and once after the loop. It must run before the new row is added,
  // because it takes the last row of the table as the last line of the group being closed.
  auto closeGroup = [&] {
    if (open && !code.isEmpty()) {
      QStringList total = CloseArticleGroup(table, o, code, sum, table.numericError);
      if (o.onlyTotals) {
        // The totals view: the group's code, description and key from its last line.
        const QStringList& last = table.rows.last();
        total[c.code] = last[c.code];
        // Replaces the "Sommano" text, so isTotalRow no longer recognises these rows; totalsView
        // tells which kind of table this is.
        total[c.description] = last[c.description];
        total[c.key] = last[c.key];
      }
      // The size before the append is the index the total row will get. Lines A, A, B give titles
      // 0, A 1 and 2, total 3, B 4, total 5, so totalRows holds 3 and 5.
      totalRows.append(int(table.rows.size()));
      table.rows.append(total);
    }
  };
  for (const QStringList& row : lines) {
    if (row[c.key].isEmpty()) continue;
    if (!open || row[c.key] != key) {
      closeGroup();
      open = true;
      key = row[c.key];
      code = row[c.code];
      sum = 0;
    }
    // Adds the quantity as formatted in the cell, so the total agrees with the rows shown above
    // it.
    sum += ReadQuantity(row[c.quantity], table.numericError);
    table.rows.append(row);
  }
  // No key change follows the last group, so it is closed here; with no lines at all nothing is
  // open and only the titles remain.
  closeGroup();
  // The detailed view ends here: the filter on articles to order and the supplier order apply to
  // totals only.
  if (!o.onlyTotals) return;
  QList<QStringList> kept = {table.rows.first()};
  for (int r : totalRows) {
    if (table.cell(r, c.code).isEmpty()) continue;
    if (o.onlyToOrder && c.toOrder && table.cell(r, c.toOrder).isEmpty()) continue;
    kept.append(table.rows[r]);
  }
  if (c.toOrder && o.bySupplier) {
    // The titles are set aside during the sort, which would otherwise move them among the data.
    // Articles without a supplier come first, as blank text sorts lowest.
    QList<QStringList> data = kept.mid(1);
    SortRowsByColumn(data, c.supplier);
    kept = QList<QStringList>{kept.first()} + data;
  }
  // Renumbers last, since filtering and sorting have broken the sequence taken over from the
  // lines.
  NumberRows(kept, 1);
  table.rows = kept;
}

QString ArticlesSummaryCaption(int kind) {
  const QString title = documents::GetDocumentKindTitle(kind);
  return (kind == 3 ? QStringLiteral("Merce da Ordinare (") : QStringLiteral("Riepilogo Articoli (")) + title + u')';
}

QString ArticlesSummaryHelpPage(int kind) {
  if (kind == 3) return QStringLiteral("vendite\\merce_da_ordinare.html");
  if (kind == 4) return QStringLiteral("vendite\\riepilogo_articoli_preventivi.html");
  return QStringLiteral("vendite\\riepilogo_articoli_documenti.html");
}

QString FulfilledBoxCaption(int kind, const documents::DocumentParameters& p) {
  const QString label = kind == 3 ? documents::FulfilledLabelOf(p) : QStringLiteral("Confermato");
  return QStringLiteral("Imposta \"") + label + u'"';
}

SupplierOrderStart SupplierOrderStartOf(int year) {
  // The supplier orders of the year, in the series they use now, read from their files.
  const documents::DocumentRef files{documents::kSupplierOrder, year,
                                     documents::CurrentSeriesIndexOf(documents::kSupplierOrder), 0};
  SupplierOrderStart s;
  int next = 0;
  // If the number cannot be determined, nextNumber stays at its default of 1.
  if (documents::NextDocumentNumberOf(files, next)) s.nextNumber = next;
  const int count = documents::SeriesCountOf(documents::kSupplierOrder);
  if (count > 1)
    for (int i = 0; i < count; ++i) s.seriesNames << documents::SeriesNameOf(documents::kSupplierOrder, i);
  return s;
}

void InstallArticlesSummaryWindow(ArticlesSummaryWindow* window) { gWindow = window; }

// On true the caller owns the list and must release it with FreeDocumentIndexList; on cancel
// documents and matches are left as they were.
bool ChooseDocumentsWithFilter(SummaryScope& scope, SummaryMode mode, documents::DocumentIndexNode*& documents,
                               DocumentMatch& matches) {
  SummaryFilter filter;
  if (!ShowSummaryFilterDialog(scope, filter, mode)) return false;
  const int kind = scope.kind;
  documents = BuildSummaryIndex(kind, filter);
  HeaderFilterContext context;
  context.kind = kind;
  // Read after the dialog, because the dialog may have changed the series in the scope.
  context.phaseMode = documents::ReadDocumentParametersOf(kind, scope.series).DocWorkPhases;
  const SummaryOptions options = SummaryRun().options;
  // Captures copies, so the test stays usable after this function returns and is not affected by
  // later changes to the run's options.
  matches = [filter, options, context](const documents::Rec_TestFatt2v& header) {
    return HeaderPassesFilterOf(header, filter, options, context);
  };
  return true;
}

void ShowArticlesSummaryOf(int kind) {
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(kind), false, true)) return;
  // The summary's own kind, year and series: today's year to start, then the filter's.
  SummaryScope scope{kind, core::TodayYear(), documents::DefaultSeriesOf(kind)};
  documents::DocumentIndexNode* list = nullptr;
  DocumentMatch matches;
  // The archives are loaded first, and if that fails the filter dialog does not open.
  if (storage::EnsureArchivesLoaded(0) && ChooseDocumentsWithFilter(scope, SummaryMode::Articles, list, matches)) {
    core::ShowWaitMessage(QStringLiteral("Elaborazione documenti"));
    core::UpdateWaitMessage(QStringLiteral("Creo Lista"));
    if (gWindow != nullptr) gWindow->run(scope, list, matches);
    core::HideWaitMessage();
  }
  // Reached on cancel too, with list still null. It must stay after run, which works on the list
  // until the window closes.
  documents::FreeDocumentIndexList(list);
}

}  // namespace summaries
