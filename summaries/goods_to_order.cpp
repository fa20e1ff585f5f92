// Goods-to-order lists and supplier orders from the articles summary.
#include "summaries/goods_to_order.h"

#include <QFileInfo>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/word_case.h"
#include "documents/committed_quantities.h"
#include "documents/document_access.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_value.h"
#include "masters/analysis_categories.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "summaries/supplier_orders.h"

namespace summaries {

namespace goods_to_order_detail {

constexpr int kArticleVatField = 5, kArticleLastCostField = 28;
constexpr int kListedNames = 7;
const QString kListTitle = QStringLiteral("Merce da ordinare");

using Columns = ArticlesSummaryColumns;

// The rows creation reads: total rows in the detail view, every data row in the totals view.
bool IsRelevant(const ArticlesSummaryTable& t, int row) { return t.totalsView || t.isTotalRow(row); }
// Where a relevant row's code, description and line data are read.
int SourceRow(const ArticlesSummaryTable& t, int row) { return t.totalsView ? row : row - 1; }

QString Upper(const QString& text) { return core::TrimUpper(text); }

// The line of one row to order.
documents::ARTC LineOfRow(const ArticlesSummaryTable& t, int source, double quantity, bool& numericError) {
  const Columns& c = t.columns;
  documents::ARTC node;
  documents::ResetDocumentLine(&node);  // a new line's record, as the entry gives it
  documents::Rec_DettFatt2v& l = node.REC;
  l.CODART = t.cell(source, c.code);
  l.DSCR = t.cell(source, c.description);
  l.QTA1 = quantity;
  l.UM3 = t.cell(source + (t.totalsView ? 0 : 1), c.unit);
  storage::PArchivio a = storage::ArticlesArchive();
  if (documents::FindArticleForCode(l.CODART) && a->PElemtr != nullptr) {
    l.IVA3 = core::TextToFloatDef0(storage::GetElementPredefinedFieldValue(a, a->PElemtr, kArticleVatField), 30);
    l.PRZ = l.CstUlt =
        core::TextToFloatDef0(storage::GetElementPredefinedFieldValue(a, a->PElemtr, kArticleLastCostField), 30);
  } else {
    l.IVA3 = core::SystemData().DefaultVatRate;
    l.PRZ = l.CstUlt = 0;
  }
  l.Ncolli = core::TextToFloatFlag(t.cell(source, c.delivered), core::SystemData().DimensionsFormat, numericError);
  qint32* categories[4] = {&l.CodProd0, &l.CodProd1, &l.CodProd2, &l.CodProd3};
  for (int i = 0; i < 4; ++i)
    *categories[i] = masters::ParseCategoryNumberChecked(t.cell(source, c.categories + i), numericError);
  for (int i = 1; i <= 6; ++i) l.ColAgg[i] = t.cell(source, c.extras + i - 1);
  node.Importo3 = l.PRZ * l.QTA1;
  node.PArtc3 = nullptr;
  return node;
}

// The list's file: in the copy folder without confirmation, else where the user saves it.
QString ListFileName(const QString& name, bool noConfirm) {
  const QString folder = core::GetDocumentCopyFolder();
  if (noConfirm) return core::BuildFilePath(folder, name, QStringLiteral("Laa"));
  core::FileNameRequest r;
  r.title = QStringLiteral("Salvare su:");
  r.proposedName = name;
  r.filter = QStringLiteral("Lista Articoli|*.Laa");
  r.extension = QStringLiteral("Laa");
  r.folder = folder;
  r.save = true;
  return core::ChooseFileName(r) ? core::FileDialogs().ChosenFileName : QString();
}

bool HasArticleLines(const documents::DocumentLines& lines) {
  for (const documents::ARTC* l = lines.first(); l != nullptr; l = l->Pasucc)
    if (!l->REC.CODART.trimmed().isEmpty()) return true;
  return false;
}

// The document's fulfilled mark, in the header and in the key's copy, saved with the header (a
// copy read from the mirror repairs the main files first).
bool SaveFulfilledMark(documents::DocumentReadResult& read) {
  documents::Document& d = *read.document;
  const bool wasOpen = documents::IsOpenOrder(d.head());
  d.head().TrasfIncass = true;
  d.key.TrasfIncass = true;
  if (!documents::SaveReadDocumentHeader(read)) return false;
  // A fulfilled order no longer commits its goods, as when the editor saves it so.
  documents::FollowOrderMarksInArticles(d, wasOpen);
  return true;
}

QString Reduced(const QString& text) { return core::CapitalizeAsAddress(core::KeepNameChars(text)); }

// `hadLines`: some pass had lines to order. A list the user did not save, or a list or order that
// could not be written (its error already shown), leaves nothing created without being "nothing to
// order".
void ShowClosingMessage(const GoodsToOrderResult& r, bool orders, bool noConfirm, bool hadLines) {
  if (r.created == 0) {
    if (!hadLines) core::ShowTranslatedMessage(QStringLiteral("Non vi sono articoli da ordinare"));
    return;
  }
  if (!noConfirm) return;
  QString text;
  if (orders) {
    text = r.created == 1 ? QStringLiteral("L'ordine a Fornitore N. ") + r.numbers + QStringLiteral(" è stato creato")
                          : QStringLiteral("Sono stati creati ") + QString::number(r.created) + u' ' +
                                core::ChooseSingularOrPlural(r.created, QStringLiteral("\"Ordine a Fornitore\""),
                                                             QStringLiteral("\"Ordini a Fornitore\""));
    text += QStringLiteral(" N.doc: ") + r.numbers;
  } else {
    text = r.created == 1 ? QStringLiteral("La lista \"Merce da Ordinare\" è stata creata")
                          : QStringLiteral("Sono state create ") + QString::number(r.created) +
                                QStringLiteral(" liste della \"Merce da Ordinare\"");
    text += u':' + r.names;
  }
  core::ShowMessageText(text);
}

// What the creation writes is asked as a change before anything is written: the supplier orders
// it makes, and the summarised documents it marks fulfilled or confirmed; refused, it says so.
bool MayWriteGoodsToOrder(int kind, const ArticlesSummaryOptions& o) {
  if (o.createOrders &&
      !core::CheckModuleAccess(documents::GetDocumentAccessModule(documents::kSupplierOrder), true, true))
    return false;
  return !o.setFulfilled || core::CheckModuleAccess(documents::GetDocumentAccessModule(kind), true, true);
}

}  // namespace goods_to_order_detail
using namespace goods_to_order_detail;

bool CheckOrderSuppliers(const ArticlesSummaryTable& t, bool lists) {
  const Columns& c = t.columns;
  bool ok = true;
  for (int r = 1; r <= t.lastRow() && ok; ++r) {
    if (!c.toOrder || t.cell(r, c.toOrder).trimmed().isEmpty() || !t.cell(r, c.supplier).trimmed().isEmpty()) continue;
    const int source = IsRelevant(t, r) ? SourceRow(t, r) : r;
    core::ShowError(QStringLiteral("Sull'Articolo ") + t.cell(source, c.description) + QStringLiteral(" - N.P. ") +
                    t.cell(source, Columns::np) + QStringLiteral(" manca il Fornitore"));
    ok = false;
  }
  storage::PArchivio suppliers = storage::SuppliersArchive();
  for (int r = 1; r <= t.lastRow() && ok; ++r) {
    const QString name = t.cell(r, c.supplier).trimmed();
    if (name.isEmpty()) continue;
    const storage::PuntElem e = storage::FindElementByMainName(suppliers, name);
    if (e != nullptr) {
      suppliers->PElemtr = e;
      continue;
    }
    core::ShowTranslatedErrorParts(QStringLiteral("Fornitore "), u'"' + name + u'"',
                                   QStringLiteral(" non presente nell'archivio Fornitori"));
    ok = false;
  }
  if (ok) return true;
  return lists && core::AskTranslatedYesNo(QStringLiteral("Confermi ugualmente la creazione delle Liste"));
}

GoodsToOrderResult CreateGoodsToOrder(ArticlesSummaryTable& t, const GoodsToOrderRequest& request) {
  const ArticlesSummaryOptions& o = request.options;
  const Columns& c = t.columns;
  GoodsToOrderResult result;
  if (!c.toOrder || !MayWriteGoodsToOrder(t.kind, o) || !CheckOrderSuppliers(t, !o.createOrders)) return result;
  const QString mark = QString::fromUtf8(kSupplierPassMark);
  if (o.bySupplier)
    for (int r = 1; r <= t.lastRow(); ++r)
      if (IsRelevant(t, r)) t.rows[r][c.supplier] = mark + t.rows[r][c.supplier];
  bool numericError = false;
  bool hadLines = false;
  bool took = true;
  int pass = 0;
  while (took && (o.bySupplier || pass == 0)) {
    ++pass;
    documents::DocumentLines lines;  // the pass's order or list
    took = false;
    QString passSupplier;
    bool supplierSet = false;
    for (int r = 1; r <= t.lastRow(); ++r) {
      if (!IsRelevant(t, r)) continue;
      QString& cell = t.rows[r][c.supplier];
      if (o.bySupplier) {
        if (!cell.startsWith(mark)) continue;
        if (supplierSet && Upper(cell) != passSupplier) continue;
      }
      took = true;
      if (!supplierSet) {
        passSupplier = Upper(cell);
        supplierSet = true;
      }
      if (cell.startsWith(mark)) cell = cell.mid(mark.size());
      const double quantity =
          core::TextToFloatFlag(t.cell(r, c.toOrder), core::SystemData().QuantityFormat, numericError);
      if (quantity == 0) continue;
      lines.append(LineOfRow(t, SourceRow(t, r), quantity, numericError));
    }
    if (!took) break;
    if (!lines.empty()) hadLines = true;
    const QString supplier = passSupplier.startsWith(mark) ? passSupplier.mid(mark.size()) : passSupplier;
    if (o.createOrders) {
      if (!lines.empty() &&
          CreateSupplierOrderOf(supplier, request.orderDate, request.orderSeries, lines, result.numbers))
        ++result.created;
    } else if (!lines.empty()) {
      QString name = kListTitle + u' ' + core::FormatReferenceDateStamp();
      if (o.bySupplier) name += QStringLiteral(" a ") + supplier;
      name = Reduced(name);
      const QString file = ListFileName(name, o.noConfirm);
      if (!file.isEmpty() && documents::SaveLinesToFileOf(lines.first(), file, false)) {
        ++result.created;
        if (result.created <= kListedNames) {
          QString base = QFileInfo(file).completeBaseName();
          base.remove(Reduced(kListTitle));
          result.names += u'\n' + base.trimmed();
        } else if (result.created == kListedNames + 1) {
          result.names += QStringLiteral("\n...");
        }
      }
    }
  }
  if (o.setFulfilled) MarkSummarisedDocuments(t.kind, request.documents, request.matches);
  ShowClosingMessage(result, o.createOrders, o.noConfirm, hadLines);
  if (numericError) core::ReportNumericErrors(true, QString());
  return result;
}

int MarkSummarisedDocuments(int kind, const documents::DocumentIndexNode* list, const DocumentMatch& matches) {
  // The headers go back to disk: read by their own kind's parameters, not the session's.
  documents::DocumentReaders readers;
  int written = 0;
  for (const documents::DocumentIndexNode* n = list; n != nullptr; n = n->next) {
    documents::DocumentReadResult read = readers.read({kind, n->year, n->series, n->number});
    if (!read) {
      core::ShowError(read.failure);
      continue;
    }
    const documents::Document& d = *read.document;
    // Only the documents whose lines the summary used, not marked yet.
    if (d.header.Stato2 == 'A' || !documents::MayAccessDocument(d.head()) || (matches && !matches(d.head())) ||
        !HasArticleLines(d.lines) || d.head().TrasfIncass)
      continue;
    if (SaveFulfilledMark(read)) ++written;
  }
  return written;
}

}  // namespace summaries
