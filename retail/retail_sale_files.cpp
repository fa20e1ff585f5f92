// The sale's files: work files, history and off-line pairs, headers and lines.
#include "retail/retail_sale_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/clock.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/program_log.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/symbolic_links.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "entry/line_import_parameters.h"
#include "entry/text_lines_import.h"
#include "retail/fiscal_receipt.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_posting.h"
#include "retail/sale_line_pricing.h"

namespace retail {

namespace {

// Day 0 of the day numbers in the header file, the usual zero of serial dates: 1 January 2024 is
// stored as 45292. Saving and loading must share it, or every stored sale would change its date.
const QDate kSaleDayZero(1899, 12, 30);
constexpr int kOffLineStation = 1, kMainStation = 2;  // OffLineMode
// The marker that follows these blank lines is the 31st line read, so core::kSectionMarkerMaxSkip
// must be at least 31 for loading to find it.
constexpr int kHeaderBlankLines = 30;

// The folder as stored (".Archivi/...", inside the data folder) read against the data folder, as
// the data exchange reads it: never against the program's working directory.
QString OffLineFolderPath() {
  QString folder = core::FolderOrDataFolder(core::SystemData().OffLineFolder);
  // Callers append file names directly, so the folder must end in a slash. An empty folder stays
  // empty, since a lone slash would point at the root of the disk.
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// Puts the voucher and the receipt's payments back to none used and one payment. They live outside
// RetailSaleState, so clearing the sale's own fields would leave those of the sale before.
void ResetVoucherAndPayments() {
  LoyaltyState& l = Loyalty();
  l.VoucherNumber = 0;
  l.VoucherText.clear();
  l.VoucherApplied = false;
  ReceiptState().ReceiptPaymentCount = 1;
  ReceiptState().ReceiptPayments = ReceiptPaymentRecord{};
}

void RemoveFile(const QString& file) { QFile::remove(file); }

}  // namespace

// The suffix tells the work files of one sale apart: none for the suspended lines, "2" for their
// header, "3" for the last sale's lines and "4" for its header. Storing and reading back must
// happen under the same use and operator, as both choose the name.
QString SaleWorkFileName(const QString& suffix) {
  const RetailSaleState& s = RetailSale();
  // The line editor is tested first, so its sale keeps its own files even when an operator is set.
  if (s.fromLineEditor) return core::InTempFolder(QStringLiteral("AppVendDett.tmp") + suffix);
  // Each operator has a file of their own in the server folder: operator 3 with suffix "2" gives
  // "AppUscVd03.tmp2". Without an operator the name carries the company suffix and lies in the
  // temporary folder.
  if (s.saleOperator > 0)
    return core::WorkingFolders().ServerFolder.file(
        QStringLiteral("AppUscVd%1.tmp").arg(s.saleOperator, 2, 10, QLatin1Char('0')) + suffix);
  return core::InTempFolder(QStringLiteral("AppUscVd") + core::GetCompanySuffix(true) + QStringLiteral(".tmp") +
                            suffix);
}

// Builds the path without extension that a sale's lines and header share. Station 3 at 14:30:05 on
// 2 May 2024 starts from "VD_2024-05-02 14:30:05 3 3"; station 0 leaves both code places empty.
// Only the name goes through KeepNameChars, so the folder's slashes are not touched.
QString SaleHistoryBase(const QDateTime& when) {
  const int station = core::WS().WorkstationUserCode;
  const QString code = station == 0 ? QString() : QString::number(station);
  const QString name = QStringLiteral("VD_") + when.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                       when.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + code + QLatin1Char(' ') + code;
  return OffLineFolderPath() + core::KeepNameChars(name);
}

// Writes the values one after another without names, so their order is the format: a value added,
// dropped or moved here must be changed alike in LoadSaleHeaderFile. Files already on disk still
// hold the former order.
bool SaveSaleHeaderFile(const QString& file, bool withScreenParameters) {
  if (file.isEmpty()) return false;
  const RetailSaleState& s = RetailSale();
  const LoyaltyState& l = Loyalty();
  const ReceiptFormState& r = ReceiptState();
  core::SettingsWriter w;
  w.WriteParameterText(s.reference);
  w.WriteParameterBoolean(s.insertTime);
  for (const QString& text : {s.town, s.province, s.postcode, s.zone, s.cardCode, s.address})
    w.WriteParameterText(text);
  w.WriteParameterBoolean(s.isReturn);
  w.WriteParameterBoolean(s.paymentFlag);
  w.WriteParameterBoolean(s.newClient);
  w.WriteParameterText(s.pointsText);
  w.WriteParameterInteger(l.VoucherNumber);
  w.WriteParameterText(l.VoucherText);
  w.WriteParameterBoolean(l.VoucherApplied);
  w.WriteParameterInteger(r.ReceiptPaymentCount);
  for (int kind : r.ReceiptPayments.kinds) w.WriteParameterInteger(kind);
  for (double amount : r.ReceiptPayments.amounts) w.WriteParameterReal(amount);
  w.WriteParameterReal(r.ReceiptPayments.change);
  w.WriteParameterText(s.lotteryCode);
  w.WriteEmptyLines(kHeaderBlankLines);
  w.WriteRawLine(QString::fromLatin1(core::kSectionMarker));
  // Suspended and last sales leave this part out, so bringing one back does not touch the current
  // sale number, date or posting choices. History and off-line sales need it to be posted or shown
  // as they were made.
  if (withScreenParameters) {
    w.WriteParameterBoolean(s.cashBookPostings);
    w.WriteParameterBoolean(s.moveStock);
    for (const SalePostingLine& line : s.postingLines) w.WriteParameterBoolean(line.checked);
    for (const SalePostingLine& line : s.postingLines) w.WriteParameterInteger(line.account);
    for (const SalePostingLine& line : s.postingLines) w.WriteParameterText(line.code);
    w.WriteParameterInteger(s.paymentIndex);
    w.WriteParameterInteger(s.saleNumber);
    w.WriteParameterInteger(int(kSaleDayZero.daysTo(s.saleDate)));
    // The time of writing as a fraction of the day, read back into storedTime: 18:00 is 64800000
    // of 86400000 milliseconds, so 0.75.
    w.WriteParameterReal(core::Now().time().msecsSinceStartOfDay() / 86400000.0);
    for (const QString& category : s.clientCategories) w.WriteParameterText(category);
    w.WriteEmptyLines(kHeaderBlankLines);
    w.WriteRawLine(QString::fromLatin1(core::kSectionMarker));
  }
  // Counted before the write, so the failure text can be worked out against the refusals that were
  // there already.
  const int refusals = core::WriteRefusalCount();
  const bool written = core::WriteTextLines(file, w.lines());
  if (!written) {  // the file, when there was one, is as it was
    core::AddModuleLog(2, QStringLiteral("SalvaIn ") + file, 47);
    core::ShowError(core::WriteFailureText(file, refusals));
  }
  return written;
}

// Reads the values in the order SaveSaleHeaderFile wrote them, straight into the sale, loyalty and
// receipt states. When the file cannot be read the sale's own fields stay as they are, but the
// voucher and payments are already reset.
bool LoadSaleHeaderFile(const QString& file, bool withScreenParameters) {
  if (file.isEmpty()) return false;
  ResetVoucherAndPayments();
  QStringList lines;
  if (!core::ReadTextLines(file, lines)) {
    core::AddModuleLog(2, QStringLiteral("CaricaDa ") + file, 47);
    return false;
  }
  RetailSaleState& s = RetailSale();
  LoyaltyState& l = Loyalty();
  ReceiptFormState& r = ReceiptState();
  core::SettingsReader in(lines);
  // A flag is true only for a line that is exactly "1"; an empty or any other text reads as false.
  auto flag = [&in](bool& value) {
    QString line;
    in.ReadRawLine(line);
    value = line == QLatin1String("1");
  };
  // Skips the blank lines up to and including the section marker, so the next part starts at its
  // first value. The limit ends the search in a file without a marker, and so does the end of the
  // lines.
  auto toMarker = [&in] {
    QString line;
    for (int i = 0; i < core::kSectionMarkerMaxSkip && in.ReadRawLine(line); ++i)
      if (line == QLatin1String(core::kSectionMarker)) return;
  };
  in.ReadParameterText(s.reference);
  flag(s.insertTime);
  for (QString* text : {&s.town, &s.province, &s.postcode, &s.zone, &s.cardCode, &s.address})
    in.ReadParameterText(*text);
  flag(s.isReturn);
  flag(s.paymentFlag);
  flag(s.newClient);
  in.ReadParameterText(s.pointsText);
  in.ReadParameterInteger(l.VoucherNumber);
  in.ReadParameterText(l.VoucherText);
  flag(l.VoucherApplied);
  in.ReadParameterInteger(r.ReceiptPaymentCount);
  // Keeps the payment count between 1 and 3 whatever the file holds: 0 becomes 1, and 7 becomes 3.
  r.ReceiptPaymentCount = qBound(1, r.ReceiptPaymentCount, 3);
  for (int& kind : r.ReceiptPayments.kinds) in.ReadParameterInteger(kind);
  for (double& amount : r.ReceiptPayments.amounts) in.ReadParameterReal(amount);
  in.ReadParameterReal(r.ReceiptPayments.change);
  in.ReadParameterText(s.lotteryCode);
  toMarker();
  if (withScreenParameters) {
    flag(s.cashBookPostings);
    flag(s.moveStock);
    for (SalePostingLine& line : s.postingLines) flag(line.checked);
    for (SalePostingLine& line : s.postingLines) in.ReadParameterInteger(line.account);
    for (SalePostingLine& line : s.postingLines) in.ReadParameterText(line.code);
    in.ReadParameterInteger(s.paymentIndex);
    in.ReadParameterInteger(s.saleNumber);
    int day = 0;
    in.ReadParameterInteger(day);
    // A day number up to 999, which would fall in 1902 at the latest, counts as no date and gives
    // the current day. 45292 gives 1 January 2024.
    s.saleDate = day <= 999 ? core::CurrentDate() : kSaleDayZero.addDays(day);
    in.ReadParameterReal(s.storedTime);
    for (QString& category : s.clientCategories) in.ReadParameterText(category);
    toMarker();
  }
  // The receipt keeps its own copy of the return flag, which must follow the sale just loaded.
  ReceiptState().SaleIsReturn = s.isReturn;
  return true;
}

// Goes through the shared current line list: the grid's rows are put in it, written to the file,
// and the list is freed on each way out. A caller must therefore not count on document lines of
// its own surviving the call.
bool SaveSaleLines(const QString& file, SaleLinesSave how) {
  const bool append = how.append;
  SaleGridToLines(RetailSale().grid, how.onlyMarked);
  if (how.clearLinks) documents::ResetLineRecordLinks(true);
  const int count = documents::CountDocumentLines();
  const documents::ARTC* first = documents::Doc().CurrentDocLines;
  // One line with a blank description counts as nothing to save. The first line is looked at only
  // when the count is 1, so an empty list is never dereferenced.
  if (count == 0 || (count == 1 && first->REC.DSCR.trimmed().isEmpty())) {
    // With nothing to save, a plain save deletes the old file, or a later paste would bring back
    // the rows of an earlier sale. An append leaves the file's earlier lines alone.
    if (!append) RemoveFile(file);
    documents::FreeDocumentLines();
    return true;
  }
  const bool saved = documents::SaveLinesToFile(file, append);
  documents::FreeDocumentLines();
  return saved;
}

bool PasteSaleLines(const QString& file) {
  if (!QFileInfo::exists(file)) return false;
  SaleGrid& grid = RetailSale().grid;
  // The rows already in the grid go into the line list before the file is loaded. Callers that
  // want the file's rows alone clear the grid first.
  SaleGridToLines(grid, false);
  // On a failed load the list is freed without going back to the grid, whose rows stay as they
  // were.
  if (!documents::LoadLinesFromFile(file)) {
    documents::FreeDocumentLines();
    return false;
  }
  SaleLinesToGrid(grid);
  documents::FreeDocumentLines();
  return true;
}

bool StoreSuspendedSale() {
  const QString lines = SaleWorkFileName(QString());
  const QString header = SaleWorkFileName(QStringLiteral("2"));
  // Suspending an empty sale removes both files, so that an older suspended sale is not resumed in
  // its place.
  if (UsedSaleRows(RetailSale().grid) == 0) {
    RemoveFile(lines);
    RemoveFile(header);
    return true;
  }
  // Every row: a resumed sale must come back whole, marks or not.
  return SaveSaleLines(lines, {}) && SaveSaleHeaderFile(header, false);
}

// The lines decide: without them nothing is resumed and the header file is neither read nor
// removed, though the grid is already empty by then.
bool ResumeSuspendedSale() {
  const QString lines = SaleWorkFileName(QString());
  const QString header = SaleWorkFileName(QStringLiteral("2"));
  RetailSale().grid.rows.clear();
  if (!PasteSaleLines(lines)) return false;
  LoadSaleHeaderFile(header, false);
  // Both files go once they are read, so a suspended sale comes back a single time.
  RemoveFile(lines);
  RemoveFile(header);
  for (SaleRow& row : RetailSale().grid.rows) RecalcSaleRow(row);
  // The marks are worked out afresh, as articles may have been created or deleted while the sale
  // was suspended.
  MarkSaleRowsNotInArchive(RetailSale().grid);
  // Comes after the header is loaded, because the card code is read from it.
  if (!RetailSale().cardCode.trimmed().isEmpty()) FindLoyaltyCardClient(RetailSale().cardCode, false);
  return true;
}

bool StoreLastSale() {
  return SaveSaleLines(SaleWorkFileName(QStringLiteral("3")), {}) &&
         SaveSaleHeaderFile(SaleWorkFileName(QStringLiteral("4")), false);
}

// Unlike a resumed sale, the last one keeps its files, so it can be called up again until
// StoreLastSale writes over them.
bool LoadLastSale() {
  if (!PasteSaleLines(SaleWorkFileName(QStringLiteral("3")))) {
    core::ShowError(QStringLiteral("Ultima Vendita al dettaglio non trovata"));
    return false;
  }
  LoadSaleHeaderFile(SaleWorkFileName(QStringLiteral("4")), false);
  for (SaleRow& row : RetailSale().grid.rows) RecalcSaleRow(row);
  MarkSaleRowsNotInArchive(RetailSale().grid);
  if (!RetailSale().cardCode.trimmed().isEmpty()) FindLoyaltyCardClient(RetailSale().cardCode, false);
  return true;
}

// Stores a sale as two files with one base name: ".Sd2" and ".Sd3" for the history, ".Vd2" and
// ".Vd3" for off-line sales, lines and header in turn. The lines are written first because
// PendingOffLineSales looks for headers: a header must not appear before its lines are complete.
bool SaveSaleToHistory(bool history, const QDateTime& when) {
  const QString base = SaleHistoryBase(when);
  const QString lines = base + (history ? QStringLiteral(".Sd2") : QStringLiteral(".Vd2"));
  const QString header = base + (history ? QStringLiteral(".Sd3") : QStringLiteral(".Vd3"));
  // The history keeps the marked rows; an off-line copy is posted at the main station: every row.
  if (!SaveSaleLines(lines, {.onlyMarked = history})) return false;
  if (SaveSaleHeaderFile(header, true)) return true;
  RemoveFile(lines);  // lines without their header are read by nobody
  return false;
}

bool ReadSaleFromHistory(const QString& headerFile) {
  const QFileInfo info(headerFile);
  // Only the last extension is dropped, so the lines file is found beside the header under the
  // same base name. The header's extension, in either case of letters, tells which of the two
  // pairs it belongs to.
  const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
  const bool offLine = info.suffix().compare(QLatin1String("Vd3"), Qt::CaseInsensitive) == 0;
  RetailSale().grid.rows.clear();
  const bool pasted = PasteSaleLines(base + (offLine ? QStringLiteral(".Vd2") : QStringLiteral(".Sd2")));
  LoadSaleHeaderFile(headerFile, true);
  for (SaleRow& row : RetailSale().grid.rows) RecalcSaleRow(row);
  return pasted;
}

bool ChooseAndReadSale(bool offLine) {
  const QString extension = offLine ? QStringLiteral("Vd3") : QStringLiteral("Sd3");
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("Storico Vendita al dettaglio..."), QString(), OffLineFolderPath(),
                                      extension, QStringLiteral("Storico|*.") + extension))
    return false;
  return ReadSaleFromHistory(core::FileDialogs().ChosenFileName);
}

namespace {
// The chosen name is left in core::FileDialogs().ChosenFileName, so callers must read it after a
// true result and before another file dialog is opened.
bool ChooseArticleList(const QString& title, bool save) {
  core::FileNameRequest request;
  request.title = title;
  request.folder = core::GetDocumentCopyFolder();
  request.extension = QStringLiteral("Laa");
  request.filter = QStringLiteral("Lista Articoli|*.Laa");
  request.save = save;
  return core::ChooseFileName(request);
}
}  // namespace

bool CopySaleRowsToList(bool append) {
  if (!ChooseArticleList(QStringLiteral("Salvare su..."), true)) return false;
  // The marked rows are copied, or every used row when none is marked. With append they are added
  // to the lines the list file already holds.
  return SaveSaleLines(core::FileDialogs().ChosenFileName, {.append = append, .clearLinks = true, .onlyMarked = true});
}

bool PasteSaleRowsFromList() {
  if (!ChooseArticleList(QStringLiteral("Incollare da..."), false)) return false;
  return PasteSaleLines(core::FileDialogs().ChosenFileName);
}

bool ImportSaleRowsFromText() {
  entry::LineTextImport request;
  if (!entry::ChooseLineImportFile(request.fileName)) return false;
  // The file is read by the layout of the line-import settings (possibly just chosen above).
  const entry::LineImportParameters layout = entry::CurrentLineImportParameters();
  request.separator = layout.separator;
  request.encoding = layout.encoding;
  const RetailParameters& p = RetailParams();
  // The sale's rows are in the line list before the import runs, because the grid is afterwards
  // refilled from that list, whether or not the import succeeded.
  SaleGridToLines(RetailSale().grid, false);
  request.priceList = SalePricing().SalePriceList;
  request.discountMode = p.DocLineDiscountMode;
  request.discountModeSetting = p.DocLineDiscountMode;
  request.headerDiscount1 = p.FixedLineDiscount1;
  request.headerDiscount2 = p.FixedLineDiscount2;
  request.headerDiscount3 = p.FixedLineDiscount3;
  const bool imported = entry::ImportDocumentLinesFromText(request);
  SaleLinesToGrid(RetailSale().grid);
  documents::FreeDocumentLines();
  return imported;
}

QStringList PendingOffLineSales() {
  const QDir folder(OffLineFolderPath());
  QStringList files;
  // Sorted by name, which begins with year, month, day and time, so the sales are listed, and then
  // posted, from the oldest on.
  for (const QString& name : folder.entryList({QStringLiteral("*.Vd3")}, QDir::Files, QDir::Name))
    files << folder.filePath(name);
  return files;
}

// Posts each waiting sale by loading it into the one RetailSale state and calling PostRetailSale,
// as if it had been typed. A sale that fails is named in the report and keeps its files, and the
// loop goes on with the next.
int ImportOffLineSales() {
  // An off-line station's sales are posted once, at the main station.
  if (core::SystemData().OffLineMode != kMainStation) return 0;
  const QStringList headers = PendingOffLineSales();
  if (headers.isEmpty()) {
    core::ShowMessageText(QStringLiteral("Non vi sono  vendite fatte in off-line"));
    return 0;
  }
  const QString saved = core::InTempFolder(QStringLiteral("SavVD_Aus.tmp"));
  // Each imported header overwrites the customer data, sale number, date, voucher and payments of
  // the sale in progress. They are set aside here, screen parameters included, and loaded again
  // after the loop.
  SaveSaleHeaderFile(saved, true);
  RetailSaleState& s = RetailSale();
  s.importingOffLine = true;
  int posted = 0;
  QStringList skipped, notPosted;
  for (const QString& header : headers) {
    const QFileInfo info(header);
    const QString lines = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".Vd2");
    // Pasting adds to the rows in the grid, so without this the lines of one sale would be posted
    // again with the next.
    s.grid.rows.clear();
    if (!PasteSaleLines(lines)) {  // never post a sale short: leave it for a later import
      skipped << info.completeBaseName();
      continue;
    }
    LoadSaleHeaderFile(header, true);
    for (SaleRow& row : s.grid.rows) RecalcSaleRow(row);
    if (!PostRetailSale()) {  // nothing of it stands: left for a later import
      notPosted << info.completeBaseName();
      continue;
    }
    // Removed only after posting, so a sale is not posted twice. The lines go first: if the run
    // stops between the two, the header left behind has no lines and is skipped at the next
    // import.
    RemoveFile(lines);
    RemoveFile(header);
    ++posted;
  }
  // The loop has no early return, so the flag is cleared however many sales failed.
  s.importingOffLine = false;
  s.storedTime = 0;
  s.grid.rows.clear();
  LoadSaleHeaderFile(saved, true);
  RemoveFile(saved);
  // One sale has its own wording; any other count, 0 included, takes the plural, as in
  // "Contabilizzate 0 vendite".
  QString report = posted == 1
                       ? QStringLiteral("Contabilizzata una sola vendita")
                       : QStringLiteral("Contabilizzate ") + QString::number(posted) + QStringLiteral(" vendite");
  if (!skipped.isEmpty())
    report += QStringLiteral("\nNon contabilizzate (manca il file delle righe): ") + skipped.join(QStringLiteral(", "));
  if (!notPosted.isEmpty())
    report +=
        QStringLiteral("\nNon contabilizzate (aggiornamento non riuscito): ") + notPosted.join(QStringLiteral(", "));
  core::ShowMessageText(report);
  return posted;
}

// Station mode 1 shows the items that save and read off-line sales, mode 2 those that read and
// download them, and any other mode none of the three. The history item depends on keepHistory
// alone.
bool SaleArchiveItemShown(const QString& caption, int offLineMode, bool keepHistory) {
  struct Rule {
    const char* caption;
    bool shown;
  };
  const Rule rules[] = {
      {"Salva nello Storico", keepHistory},
      {"Salva Vendita in off-line", offLineMode == kOffLineStation},
      {"Leggi da Vendite in off-line", offLineMode == kOffLineStation || offLineMode == kMainStation},
      {"Scarica Vendite fatte in off-line", offLineMode == kMainStation},
  };
  // The caption must match the table letter for letter. One that is not in the table is shown, so
  // a menu text changed without changing the table would escape its rule.
  for (const Rule& r : rules)
    if (caption == QString::fromUtf8(r.caption)) return r.shown;
  return true;
}

}  // namespace retail
