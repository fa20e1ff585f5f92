// The production launch.
#include "warehouse/production_launch.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <memory>
#include <vector>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "entry/article_list_files.h"
#include "entry/line_import_parameters.h"
#include "entry/text_lines_import.h"
#include "masters/analysis_categories.h"
#include "printing/printing_services.h"
#include "storage/archive_names.h"
#include "storage/case_rules.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/bom_store.h"
#include "warehouse/production_explosion.h"
#include "warehouse/stock_update_journal.h"
#include "warehouse/warehouse_movement.h"
#include "warehouse/warehouse_services.h"
#include "warehouse/warehouse_state.h"

namespace warehouse {

namespace production_launch {

constexpr int kProductionModule = 18;  // "Produzione"

// The parser's error flag is dropped, so callers receive only a value and test that value, as the
// launch does when it compares a quantity with 0.
double Number(const QString& text, int code) {
  bool error = false;
  return core::TextToFloatFlag(text.trimmed(), code, error);
}

// The rows as document lines (the stock update's list), linked in order.
class LaunchLines {
 public:
  // The cell order read here is the one ProductionRowFromArticle and
  // ProductionRowsFromDocumentLines write: code, description, quantity, unit, reference, six
  // additional columns, four categories, bill of materials record. The reference, cell 4, has no
  // place in the line and is not carried over. Cells are read with value(), so a row with fewer
  // cells yields empty texts instead of an out-of-range access.
  explicit LaunchLines(const QList<ProductionRow>& rows) {
    const core::SystemDataState& f = core::SystemData();
    storage::PArchivio articles = storage::ArticlesArchive();
    for (const ProductionRow& row : rows) {
      auto line = std::make_unique<documents::ARTC>();
      documents::Rec_DettFatt2v& d = line->REC;
      d.CODART = row.cells.value(0);
      d.DSCR = row.cells.value(1);
      d.QTA1 = Number(row.cells.value(2), f.QuantityFormat);
      d.UM3 = row.cells.value(3);
      // ColAgg is filled from index 1: cells 5 to 10 go to ColAgg[1] to ColAgg[6].
      for (int k = 0; k < 6; ++k) d.ColAgg[std::size_t(k + 1)] = row.cells.value(5 + k);
      d.CodProd0 = masters::ParseCategoryNumber(row.cells.value(11));
      d.CodProd1 = masters::ParseCategoryNumber(row.cells.value(12));
      d.CodProd2 = masters::ParseCategoryNumber(row.cells.value(13));
      d.CodProd3 = masters::ParseCategoryNumber(row.cells.value(14));
      // An empty cell becomes 99999999, the same "no bill of materials of its own" value that
      // ProductionLine has by default.
      const QString chain = core::KeepDigits(row.cells.value(15));
      d.nRecDbase = chain.isEmpty() ? 99999999 : chain.toInt();
      // VAT, last cost and first price come from the archive, not from the row. A code that finds
      // no article still makes a line, with no article pointer and these amounts left as
      // constructed.
      if (storage::PuntElem article = documents::FindArticle(d.CODART, 1)) {
        line->PArtc3 = article;
        d.IVA3 = Number(storage::GetElementPredefinedFieldValue(articles, article, storage::kArtVat), 30);
        d.CstUlt = Number(storage::GetElementPredefinedFieldValue(articles, article, storage::kArtLastCost), 30);
        d.PRZ = Number(storage::GetElementPredefinedFieldValue(articles, article, storage::kArtFirstPrice),
                       f.SalePriceFormat);
      }
      // The link is made before push_back, while back() is still the previous line. Moving the
      // unique_ptr afterwards leaves the line at the same address, so the raw pointer just stored
      // stays valid.
      if (!lines_.empty()) {
        lines_.back()->Pasucc = line.get();
        line->Paprec = lines_.back().get();
      }
      lines_.push_back(std::move(line));
    }
  }
  // Null for an empty list. The chain belongs to this object, so it must outlive every use of the
  // returned pointer.
  documents::ARTC* first() const { return lines_.empty() ? nullptr : lines_.front().get(); }

 private:
  // Each line is allocated on its own, so growing the vector moves only the owning pointers and
  // the Pasucc and Paprec links between lines keep pointing to the right place.
  std::vector<std::unique_ptr<documents::ARTC>> lines_;
};

// The active warehouse's number (its index + 1), 0 while none is active.
int ActiveWarehouseNumber() {
  const WarehouseMovementState& m = WarehouseMovement();
  return m.ActiveWarehouseOn ? m.ActiveWarehouseIndex + 1 : 0;
}

// The rows stand as the open document's lines while run works on them (the movement dialog and
// the line-list writer read those); the document's own lines are back afterwards.
void WithRowsAsDocumentLines(documents::ARTC* first, const std::function<void()>& run) {
  documents::DocumentState& doc = documents::Doc();
  // Head and tail are copied into the guard before they are overwritten below, and they are put
  // back however run ends, including by an exception.
  const auto restore = qScopeGuard([&doc, head = doc.CurrentDocLines, tail = doc.CurrentDocLinesTail] {
    doc.CurrentDocLines = head;
    doc.CurrentDocLinesTail = tail;
  });
  // A null first leaves the tail null too: run then starts on an empty document, which is how the
  // two readers that load lines use it.
  documents::ARTC* tail = first;
  while (tail && tail->Pasucc) tail = tail->Pasucc;
  doc.CurrentDocLines = first;
  doc.CurrentDocLinesTail = tail;
  run();
}

// The launch as its log line and the next start name it.
QString ProductionName(const QString& description, int number, const QDate& date) {
  return WarehouseRunName(description, QString::number(number), date.day(), date.month(), date.year());
}

}  // namespace production_launch

using namespace production_launch;

QString GetProductionListFileName() { return core::WorkingFolders().TempFolder + QStringLiteral("NfDisLav.tmp"); }

// The file is flat: each run of kProductionRowValues lines is one row, one cell per line. A last
// group cut short is completed with empty cells, and a file that cannot be read gives no rows.
QList<ProductionRow> ReadProductionListFile(const QString& path) {
  QStringList lines;
  QList<ProductionRow> rows;
  if (!core::ReadTextLines(path, lines)) return rows;
  for (qsizetype i = 0; i < lines.size(); i += kProductionRowValues) {
    ProductionRow row;
    for (int k = 0; k < kProductionRowValues; ++k) row.cells << core::RemoveControlChars(lines.value(i + k));
    rows << row;
  }
  return rows;
}

// Builds the sixteen cells in the order LaunchLines reads them. A blank quantity becomes "1".
ProductionRow ProductionRowFromArticle(storage::PuntElem article, const QString& quantity, const QString& reference) {
  storage::PArchivio a = storage::ArticlesArchive();
  const auto field = [&](int n) { return storage::GetElementPredefinedFieldValue(a, article, n).trimmed(); };
  ProductionRow row;
  row.cells << field(1) << field(3) << (core::IsBlank(quantity) ? QStringLiteral("1") : quantity) << field(4)
            << reference;
  for (int n = 73; n <= 78; ++n) row.cells << field(n);
  // Each pair is an article field and the category list its number is looked up in. The pairs must
  // stay in this order, because they become cells 11 to 14.
  const std::pair<int, int> categories[] = {{16, 6}, {17, 3}, {18, 4}, {19, 5}};
  for (const auto& [n, list] : categories) {
    int entry = core::TextToIntDef0(core::KeepDigits(field(n)));
    // An active warehouse takes precedence over the article's own entry: with ActiveWarehouseIndex
    // 2, cell 14 names entry 3 of list 5 whatever field 19 holds. WriteOrderList differs, using
    // the active warehouse only where the article gives none.
    if (n == 19 && ActiveWarehouseNumber() > 0) entry = ActiveWarehouseNumber();
    row.cells << (entry > 0 ? masters::GetCategoryNumberedText(list, entry) : QString());
  }
  // The bill of materials cell starts empty, which LaunchLines turns into "none".
  row.cells << QString();
  return row;
}

// The row counts from 0 but the column from 1. The list grows to reach the row, the cell is stored
// in its normal form, and the result tells the caller which article search to make; no search
// happens here.
ProductionLookUp CommitProductionCell(QList<ProductionRow>& rows, int row, int column, const QString& text) {
  if (row < 0 || column < 1 || column > kProductionRowValues) return ProductionLookUp::kNone;
  while (rows.size() <= row) rows << ProductionRow{};
  // Every row is brought to full width, not just the edited one, because "+" reads a cell of the
  // row above by index.
  for (ProductionRow& r : rows)
    while (r.cells.size() < kProductionRowValues) r.cells << QString();
  const int k = column - 1;
  // A lone "+" repeats the cell above and then goes through the same column rules as typed text,
  // so a repeated code also asks for a look-up. In the first row there is nothing above, and "+"
  // is kept as text.
  QString value =
      row > 0 && text.trimmed() == QStringLiteral("+") ? rows[row - 1].cells[k] : core::RemoveControlsThenTrim(text);
  ProductionLookUp lookUp = ProductionLookUp::kNone;
  switch (column) {
    case 1:
      value = value.toUpper();
      if (!value.isEmpty()) lookUp = ProductionLookUp::kCode;
      break;
    case 2:
      // A description asks for a search only while the row has no code; once a code is there, the
      // text can be changed without replacing the article.
      if (!value.isEmpty() && core::IsBlank(rows[row].cells[0])) lookUp = ProductionLookUp::kDescription;
      break;
    case 3: value = core::NormalizeNumberText(value, core::SystemData().QuantityFormat); break;
    case 4: value = storage::ApplyUnitCaseRule(value); break;
    default: break;
  }
  rows[row].cells[k] = value;
  return lookUp;
}

// A quantity already typed survives the look-up. Otherwise an article found by code takes the
// package factor, when the archive has a package code field, and other cases take 1. That factor
// is read from the shared look-up state, so it is the one standing there at the time of the call.
void FillProductionRow(ProductionRow& row, storage::PuntElem article, ProductionLookUp how, const QString& reference) {
  QString quantity = row.quantityText();
  if (core::IsBlank(quantity))
    quantity = how == ProductionLookUp::kCode && documents::ArticlesHaveField(documents::kArtPackageCode)
                   ? core::FormatNumber(core::SystemData().QuantityFormat, false, documents::Lookup().PackageFactor)
                   : QStringLiteral("1");
  // The whole row is rebuilt from the article, so additional columns, categories and the bill of
  // materials record typed earlier are replaced. The quantity had to be taken out first for this
  // reason.
  row = ProductionRowFromArticle(article, quantity, reference);
  // This only warns: the row stays filled, but LaunchProduction and WriteProductionList both pass
  // over rows without a code.
  if (core::IsBlank(row.code()))
    core::ShowWarning(QStringLiteral(
        "Articolo senza codice. Non verranno effettuate le movimentazioni di magazzino per questo articolo."));
}

// Rows without a code are left out. When none has one, the result is false and the file is not
// touched.
bool WriteProductionList(const QString& fileName, const QList<ProductionRow>& rows, bool append) {
  QList<ProductionRow> coded;
  for (const ProductionRow& row : rows)
    if (!core::IsBlank(row.code())) coded << row;
  if (coded.isEmpty()) return false;
  const LaunchLines lines(coded);
  return entry::WriteArticleListFile(fileName, lines.first(), append) == entry::ListFileWrite::kWritten;
}

// The reverse of LaunchLines, walking the open document's chain. The reference is not held in the
// lines, so the caller's text is given to every row.
QList<ProductionRow> ProductionRowsFromDocumentLines(const QString& reference) {
  const int quantityFormat = core::SystemData().QuantityFormat;
  QList<ProductionRow> rows;
  for (const documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc) {
    const documents::Rec_DettFatt2v& d = p->REC;
    ProductionRow row;
    row.cells << d.CODART.trimmed() << d.DSCR.trimmed() << core::FormatNumber(quantityFormat, false, d.QTA1)
              << d.UM3.trimmed() << reference;
    for (int k = 1; k <= 6; ++k) row.cells << d.ColAgg[std::size_t(k)].trimmed();
    const std::pair<int, int> categories[] = {
        {int(d.CodProd0), 6}, {int(d.CodProd1), 3}, {int(d.CodProd2), 4}, {int(d.CodProd3), 5}};
    for (const auto& [entry, list] : categories)
      row.cells << (entry > 0 ? masters::GetCategoryNumberedText(list, entry) : QString());
    // Only a record number above 0 and below kNoBomRecord is shown. Anything else leaves the cell
    // empty, which reads back as no bill of materials.
    row.cells << (d.nRecDbase > 0 && d.nRecDbase < kNoBomRecord ? storage::FormatCheckedRecordNumber(int(d.nRecDbase))
                                                                : QString());
    rows << row;
  }
  return rows;
}

QList<ProductionRow> ReadProductionList(const QString& fileName, const QString& reference) {
  QList<ProductionRow> rows;
  WithRowsAsDocumentLines(nullptr, [&] {
    // This guard runs when the lambda ends, before WithRowsAsDocumentLines puts the user's lines
    // back. The order matters: freed after the restore, the open document's own lines would go
    // instead of the loaded ones. The rows are copied out before either happens.
    const auto free = qScopeGuard([] { documents::FreeDocumentLines(); });
    if (documents::LoadLinesFromFile(fileName)) rows = ProductionRowsFromDocumentLines(reference);
  });
  return rows;
}

QList<ProductionRow> ImportProductionRows(const QString& reference) {
  entry::LineTextImport request;
  // Giving up the file choice returns no rows, before the open document's lines are set aside.
  if (!entry::ChooseLineImportFile(request.fileName)) return {};
  const entry::LineImportParameters parameters = entry::CurrentLineImportParameters();
  request.separator = parameters.separator;
  request.encoding = parameters.encoding;
  QList<ProductionRow> rows;
  WithRowsAsDocumentLines(nullptr, [&] {
    // As in ReadProductionList, the imported lines are freed while they are still the current
    // ones, and also when the import fails.
    const auto free = qScopeGuard([] { documents::FreeDocumentLines(); });
    if (entry::ImportDocumentLinesFromText(request)) rows = ProductionRowsFromDocumentLines(reference);
  });
  return rows;
}

// One quantity other than zero is enough to go on, and then all the rows are handed over, those
// with zero included. True means the label window was shown, not that anything was printed.
bool PrintProductionLabels(const QList<ProductionRow>& rows) {
  bool typed = false;
  for (const ProductionRow& row : rows)
    typed = typed || Number(row.quantityText(), core::SystemData().QuantityFormat) != 0;
  if (!typed) return false;
  const LaunchLines lines(rows);
  WithRowsAsDocumentLines(lines.first(), [] {
    printing::LabelPrintingOptions options;
    options.printMode = options.docMode = options.showHeaderPage = true;
    printing::ShowLabelPrinting(storage::ArticlesArchive(), options);
  });
  return true;
}

// The rows change only after the user confirms; otherwise they are left as they were and the
// result is false.
bool ChooseProductionWarehouses(QList<ProductionRow>& rows) {
  if (rows.isEmpty()) return false;
  const LaunchLines lines(rows);
  QString chosen;
  bool confirmed = false;
  WithRowsAsDocumentLines(lines.first(), [&] {
    confirmed =
        ShowWarehouseMovementDialog(WarehouseChoice::LoadInto, QStringLiteral("Scelta Magazzini da Scaricare"), chosen);
  });
  if (!confirmed) return false;
  // The answer holds one warehouse number per row, in row order, separated by bars. With "2||3"
  // the first row gets warehouse 2, the second has its warehouse emptied, the third gets 3, and a
  // fourth row would keep what it had.
  const QStringList parts = chosen.split(QLatin1Char('|'));
  for (int r = 0; r < rows.size() && r < parts.size(); ++r) {
    const int warehouse = core::TextToIntDef0(parts[r]);
    rows[r].cells[14] = warehouse > 0 ? masters::GetCategoryNumberedText(5, warehouse) : QString();
  }
  return true;
}

// The movement carries "Pd" and the number, the same document text LaunchProduction gives its
// stock update.
bool MoveProductionGoods(const QList<ProductionRow>& rows, int number, const QDate& date, const QString& description) {
  if (rows.isEmpty()) return false;
  const LaunchLines lines(rows);
  bool moved = false;
  WithRowsAsDocumentLines(lines.first(), [&] {
    moved = ShowWarehouseMovementDialog(MovementType::Move, QStringLiteral("Pd") + QString::number(number), date.day(),
                                        date.month(), date.year(), description, true);
  });
  return moved;
}

QStringList ProductionArticlePanel(storage::PuntElem article, int maxSupplierChars) {
  if (article == nullptr) return {};
  storage::PArchivio a = storage::ArticlesArchive();
  const auto value = [&](int n) { return storage::GetElementPredefinedFieldValue(a, article, n).trimmed(); };
  const auto named = [&](int n) {
    return storage::GetPredefinedFieldName(a, n).trimmed() + QStringLiteral(": ") + value(n);
  };
  QStringList panel;
  // Fields the archive does not define are left out.
  for (int n : {6, 7, 8, 9, 10, 36, 28, 29, 30, 31, 52, 24, 25, 26, 22})
    if (storage::GetPredefinedFieldNumber(a, n) >= 1) panel << named(n);
  QString suppliers = value(23);
  // The text is cut only when it is longer than both 15 characters and the given width, and at
  // least 15 characters stay before the dots. With a width of 30, a text of 40 becomes 27
  // characters plus "..."; with a width of 10, it becomes 15 plus "...".
  if (suppliers.size() > 15 && suppliers.size() > maxSupplierChars)
    suppliers = suppliers.left(qMax(15, maxSupplierChars - 3)) + QStringLiteral("...");
  if (storage::GetPredefinedFieldNumber(a, storage::kArtSuppliers) >= 1)
    panel << storage::GetPredefinedFieldName(a, storage::kArtSuppliers).trimmed() + QStringLiteral(": ") + suppliers;
  const int stock = storage::GetPredefinedFieldNumber(a, storage::kArtCurrentQuantity);
  if (stock >= 1 && a->DAT.NumMagazzini > 0) {
    QStringList quantities;
    // The quantities per warehouse are the fields right after the current quantity: if that is
    // field 20 and there are three warehouses, fields 21 to 23 are read, stopping earlier at the
    // archive's last field, Arita. Empty ones show as 0, for example "(5/0/12)".
    for (int w = 1; w <= a->DAT.NumMagazzini && stock + w <= a->Arita; ++w) {
      const QString q = storage::GetElementRawField(a, article, stock + w).trimmed();
      quantities << (q.isEmpty() ? QStringLiteral("0") : q);
    }
    panel << QStringLiteral("(") + quantities.join(u'/') + QStringLiteral(")");
  }
  return panel;
}

// The work rows are read by position, in the column order of WorkListTitles: 1 code, 2
// description, 6 quantity to order, 7 unit, 10 last cost, 12 to 17 the additional columns. Moving
// a column there means changing these indexes too.
bool WriteOrderList(const QString& fileName, const QList<QStringList>& workRows) {
  const core::SystemDataState& f = core::SystemData();
  storage::PArchivio a = storage::ArticlesArchive();
  QList<ProductionRow> rows;
  QList<double> costs;
  for (const QStringList& w : workRows) {
    // Rows with nothing to order are skipped. The cost is added only after this test, so costs and
    // rows keep the same indexes.
    if (Number(w.value(6), f.QuantityFormat) < 0.0001) continue;
    ProductionRow row;
    row.cells << w.value(1) << w.value(2) << w.value(6) << w.value(7) << QString();
    for (int k = 12; k <= 17; ++k) row.cells << w.value(k);
    storage::PuntElem article = documents::FindArticle(w.value(1), 1);
    for (int n = 16; n <= 19; ++n)
      row.cells << (article ? storage::GetElementPredefinedFieldValue(a, article, n).trimmed() : QString());
    if (core::TextToIntDef0(core::KeepDigits(row.cells[14])) == 0 && ActiveWarehouseNumber() > 0)
      row.cells[14] = QString::number(ActiveWarehouseNumber());
    row.cells << QString();
    rows << row;
    costs << Number(w.value(10), f.SalePriceFormat);
  }
  if (rows.isEmpty()) return false;
  const LaunchLines lines(rows);
  int k = 0;
  // LaunchLines has just set price and last cost from the archive; both are replaced by the cost
  // shown in the work list, matched by position.
  for (documents::ARTC* p = lines.first(); p; p = p->Pasucc, ++k) p->REC.PRZ = p->REC.CstUlt = costs.value(k);
  WithRowsAsDocumentLines(lines.first(), [&fileName] { documents::SaveLinesToFile(fileName, false); });
  return QFileInfo::exists(fileName);
}

int ShownExplosionLevel(double kept) {
  // Decimals are cut off before the range test: 3.9 gives 3, while 0 and 13 both give 12, the
  // deepest level.
  const int level = int(kept);
  return level < 1 || level > 12 ? 12 : level;
}

QString ProductionLogFile() { return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("LancProd.log")); }

QString ProductionLogLine(const QString& description, int number, const QDate& date, const QStringList& codes) {
  QString text = ProductionName(description, number, date) + QStringLiteral(" Artc. ");
  for (const QString& code : codes) text += code + QStringLiteral(", ");
  return text;
}

// Works in two stages. First the rows are filtered and reduced without writing anything, so
// leaving early costs nothing. Then, after the user's confirmation, stock, log and next number are
// written under one run journal that is either finished or undone as a whole.
bool LaunchProduction(const QList<ProductionRow>& rows, const QDate& date, const QString& description) {
  // It posts stock and both journals: by who may change production.
  if (!core::CheckModuleAccess(kProductionModule, true, true)) return false;
  core::CustomisationState& c = core::Customisation();
  const int quantityFormat = core::SystemData().QuantityFormat;
  // The rows up to the last filled one; only those with a code are produced.
  int last = int(rows.size()) - 1;
  while (last >= 0 && core::IsBlank(rows[last].code())) --last;
  QList<ProductionRow> launched;
  QStringList codes;
  bool typed = false;
  for (int r = 0; r <= last; ++r) {
    // Noted before the filters below, so the log line also names the rows that stock covers, and a
    // row without a code above the last filled one leaves an empty place.
    codes << rows[r].code();
    if (core::IsBlank(rows[r].code())) continue;
    ProductionRow row = rows[r];
    double quantity = Number(row.quantityText(), quantityFormat);
    // Set from the typed quantity, before stock is subtracted. This is what later tells "nothing
    // typed", which ends silently, from "all covered by stock", which gets a message.
    typed = typed || quantity != 0;
    // With this setting only the shortfall is produced: 10 typed with 4 in stock launches 6, and
    // with 12 in stock the quantity becomes 0 and the row is dropped.
    if (c.WorkListUseExistingQuantity) {
      QList<ProductionLine> one{{row.code(), QString(), QString(), quantity}};
      SubtractExistingStock(one);
      quantity = one.first().quantity;
    }
    // A row with nothing left to produce is not launched (with "ZeroQuantityAsOne" it would
    // become a production of one).
    if (quantity == 0) continue;
    // The reduced quantity goes back as text because LaunchLines parses the cell again, so it must
    // be written in the same quantity format.
    row.cells[2] = core::FormatNumber(quantityFormat, false, quantity);
    launched << row;
  }
  if (!typed) return false;
  if (launched.isEmpty()) {
    // Quantities were typed but the stock on hand covers them all: said, so the user does not
    // take the silence for a launch.
    core::ShowTranslatedMessage(
        QStringLiteral("Nessun articolo da produrre: la quantità esistente in magazzino copre "
                       "le quantità richieste"));
    return false;
  }
  if (!core::AskTranslatedYesNo(QStringLiteral("Confermi Produzione Articoli"))) return false;

  const int number = c.WorkListJournalNumber;
  // Built after the confirmation and kept to the end of the function, since the request holds only
  // a raw pointer to its first line.
  const LaunchLines lines(launched);
  StockUpdateRequest request;
  request.firstLine = lines.first();
  request.partyText = description;
  request.numberText = QStringLiteral("Pd") + QString::number(number);
  request.day = date.day();
  request.month = date.month();
  request.year = date.year();
  request.moveStock = request.postJournal = request.updateStatistics = true;
  request.warnNegativeStock = c.WorkListWarnNegativeStock;
  // The loads, the unloads and the production log go together: a launch stopped half-way is put
  // back whole, named for the user, and the number is raised only for a launch that stands.
  const QString name = ProductionName(description, number, date);
  // The run journal must be begun before the first stock update, or there would be nothing to put
  // back from. If it does not begin, nothing has been posted yet and the function simply leaves.
  WarehouseRunJournal journal(name);
  if (!journal.begun()) return false;
  bool done = true;
  // Both passes use the same lines and request, changing only the movement kind. If the first
  // fails, the second is not attempted and control falls through to the undo.
  for (int kind : {6, 7}) {
    request.movementKind = kind;
    // The launch's costs read and written as purchase costs are, whatever the editor shows.
    done = done && UpdateStockFromLines(documents::kSupplierOrder, request);
  }
  if (done) {
    const QString log = ProductionLogLine(description, number, date, codes);
    core::AddModuleLogWithFile(4, QStringLiteral("LancProd.log"), log, 26);
    // A launch without its log line is not whole: the log is written with the movements or
    // everything is put back. A log that is there but cannot be read is not written over.
    QStringList history;
    // The whole log is read, extended by one line and rewritten. A missing file starts an empty
    // history; one that exists but fails to read stops the expression before the write.
    done = (!QFileInfo::exists(ProductionLogFile()) || core::ReadTextLines(ProductionLogFile(), history)) &&
           core::WriteTextLines(ProductionLogFile(), history << log);
    if (!done) core::ShowTranslatedErrorWithDetail(QStringLiteral("Scrittura su "), ProductionLogFile());
    // The next number is saved with the launch: put back, the launch gives its number back; once
    // it stands, no stop gives that number again.
    c.WorkListJournalNumber = number + 1;
    // The order counts: finish() is reached only when the log and the raised number have both been
    // saved, so every earlier failure still finds the journal open for undo().
    done = done && core::SaveCustomisationNumbers() && journal.finish();
  }
  if (!done) {
    // The number in memory is put back as well, so the next attempt in this session uses it again.
    c.WorkListJournalNumber = number;
    journal.undo();
    core::ShowError(WarehouseRunNotDoneText(name));
    return false;
  }
  core::ShowTranslatedMessage(QStringLiteral("Produzione articoli ultimata"));
  WarehouseServices().ProductionLaunched = true;
  return true;
}

// The given text wins, then the one kept in the settings, then the fixed word. A blank text counts
// as missing at either step.
QString ProductionDescription(const QString& given) {
  if (!core::IsBlank(given)) return given;
  const QString kept = core::Customisation().WorkListProductionDescription;
  return core::IsBlank(kept) ? QStringLiteral("Produzione") : kept;
}

void ShowProductionForm(const QString& listFile, bool launch, const QString& description) {
  // The form opens to be looked at; a launch, here or from the form, asks its change itself.
  if (!launch && !core::CheckModuleAccess(kProductionModule, false, true)) return;
  // Cleared before anything opens, so that afterwards it is true only if a launch succeeded since
  // this call.
  WarehouseServices().ProductionLaunched = false;
  const QList<ProductionRow> rows = listFile.isEmpty() ? QList<ProductionRow>() : ReadProductionListFile(listFile);
  if (!launch) {
    // Without an installed form nothing is shown, and the rows read are simply discarded.
    if (InstalledProductionForm()) InstalledProductionForm()(rows, ProductionDescription(description));
    return;
  }
  LaunchProduction(rows, core::GetReferenceDate(), ProductionDescription(description));
}

// Returned by reference so that the same function both installs the form, by assignment, and gives
// it to ShowProductionForm.
std::function<void(const QList<ProductionRow>&, const QString&)>& InstalledProductionForm() {
  static std::function<void(const QList<ProductionRow>&, const QString&)> form;  // installed once for the run
  return form;
}

// The titles must keep the order of the cells WorkListRow makes; WriteOrderList depends on the
// same positions.
QStringList WorkListTitles() {
  QStringList t{QStringLiteral("N."),        QStringLiteral("Codice"),       QStringLiteral("Descizione"),
                QStringLiteral("Esistono"),  QStringLiteral("Servono"),      QStringLiteral("Restano"),
                QStringLiteral("Ordinare"),  QStringLiteral("U.M."),         QStringLiteral("Cod.For."),
                QStringLiteral("Fornitori"), QStringLiteral("Costo Ultimo"), QStringLiteral("Rif.Doc.")};
  for (int k = 1; k <= 6; ++k) t << storage::GetExtraColumnTitle(QStringLiteral("Colonna aggiuntiva "), k);
  t << QStringLiteral("Peso") << QStringLiteral("Tot.Peso");
  return t;
}

QStringList WorkListRow(storage::PuntElem article, double needed, const QString& reference, bool packages,
                        bool decimals) {
  storage::PArchivio a = storage::ArticlesArchive();
  const core::SystemDataState& f = core::SystemData();
  const auto field = [a, article](int predefined) {
    return storage::GetElementPredefinedFieldValue(a, article, predefined).trimmed();
  };
  const double onHand = Number(field(22), 30);
  // Zero pieces turns the package conversion off, both for the quantities and for the cost.
  const double pieces = packages ? Number(field(42), 30) : 0;
  // Whole packages are shown without decimals. With 12 pieces per package, 25 pieces are 2.08
  // packages and show as 3, while 24 show as 2. The rounding is applied to each shown column
  // separately, after the subtraction in pieces.
  const auto quantity = [&](double q) {
    const double shown = QuantityInPackages(q, pieces, decimals);
    return core::FormatNumber(decimals || pieces <= 0 ? f.QuantityFormat : 0, true, shown);
  };
  double cost = Number(field(28), 30);
  // The cost follows the quantities: a price per piece becomes a price per package.
  if (pieces > 0) cost *= pieces;
  const double weight = Number(field(48), 30);
  // Exactly one of "Restano" and "Ordinare" is filled: 10 on hand and 4 needed leaves 6, while 4
  // on hand and 10 needed orders 6. When the two are equal, 0 is left and the order cell stays
  // empty.
  QStringList row{QString(),
                  field(1),
                  field(3),
                  quantity(onHand),
                  quantity(needed),
                  onHand - needed >= 0 ? quantity(onHand - needed) : QString(),
                  onHand < needed ? quantity(needed - onHand) : QString(),
                  field(4),
                  field(14),
                  field(23),
                  core::FormatNumber(f.PurchaseCostFormat, true, cost),
                  reference};
  for (int k = 73; k <= 78; ++k) row << field(k);
  const int weightFormat = ArticleWeightFormat();
  // The total weight multiplies the needed quantity before any conversion to packages, because the
  // weight is that of one unit of the article.
  row << core::FormatNumber(weightFormat, true, weight) << core::FormatNumber(weightFormat, true, needed * weight);
  return row;
}

}  // namespace warehouse
