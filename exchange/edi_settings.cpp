// "Mitt_EDI.dat": the EDI sender data and the mapping of the Euritmo export items; the item
// titles; the FILCONAD and predefined-articles file names.
#include "exchange/edi_settings.h"

#include <array>

#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/field_lists.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_system_links.h"
#include "entry/article_list_files.h"
#include "exchange/exchange_services.h"
#include "exchange/print_post_settings.h"

namespace exchange {

namespace edi_settings {

// Keeps the sender's EDI data and, for each of three messages, the mapping from export items to
// the numbered additional data of a document header. The tables supply titles and default numbers,
// the grids hold the mapping for editing with item i in row i, and "Mitt_EDI.dat" stores it.
// SaveEdiSettings also copies each mapping as a '|' text into the shared parameters.
// MappedAnswerOf and SetMappedAnswerOf work from that text and not from the file, so
// SaveEdiSettingsFile alone does not change what they use. The names of two other exchange files
// are also built here.
struct ItemInfo {
  const char* title;
  int datum;
};
// An item's number is its place in the table, and saved mappings hold only the datum numbers in
// that order. Inserting or moving an entry would pair numbers already saved with the wrong titles;
// the same holds for the two tables below.
const ItemInfo kInvoicItems[] = {
    {"Condizioni Pag.(f-PAT 53)", 1},     {"Banca Appoggio (f-PAT 123)", 2}, {"Annotazioni (f-FTX 7)", 3},
    {"Codice ABI (f-PAT 88)", 15},        {"Codice CAB (f-PAT 88)", 16},     {"Numero c/c (f-PAT 88)", 17},
    {"Mezzo di Pag.(f-PAT 196)", 18},     {"Note Es.CONAI (f-FTT 4)", 19},   {"Destinatario$Tp (odf-BGM 57-92)", 20},
    {"Tp$Num$Data$Ora (d-RFF f-NAD)", 26}};
const ItemInfo kDesadvItems[] = {{"Destinatario$Tp (odf-BGM 57-92)", 20},
                                 {"Dest.gruppo$Tp (d-NADBY 7-42)", 21},
                                 {"P.Cons$Tp$Nome$... (d-NADDP)", 25},
                                 {"Tp$Num$Data$Ora (d-RFF)", 26}};
const ItemInfo kOrdersItems[] = {{"Destinatario$Tp (odf-BGM 57-92)", 20},
                                 {"Tipo documento (o-BGM 110)", 22},
                                 {"Conferma Cod$Flag$Tp (o-BGM 163-6-9)", 23},
                                 {"Consegna Data$Ora$Tp (o-DTM 4-12-16)", 24}};

struct ItemList {
  const ItemInfo* items;
  int count;
};
ItemList ItemsOf(int message) {
  switch (message) {
    case kEdiInvoic: return {kInvoicItems, int(std::size(kInvoicItems))};
    case kEdiDesadv: return {kDesadvItems, int(std::size(kDesadvItems))};
    case kEdiOrders: return {kOrdersItems, int(std::size(kOrdersItems))};
    // An unknown message has no items, so its count is 0, its titles are empty and its default
    // data are 0.
    default: return {nullptr, 0};
  }
}

constexpr int kFirstDatum = 1, kLastDatum = 33;
constexpr int kExtraRows = 100, kMinRows = 101, kMaxRows = 9999;
constexpr int kBlankLinesBeforeVersion = 60, kBlankLinesInSection = 6;
const QString kVersion = QStringLiteral("v.1");

// The row count includes the grid's header row, which the list does not hold: 101 rows give 100
// entries, and entry 0 is row 1.
EdiMappingGrid EmptyGrid(int rows) { return EdiMappingGrid(qBound(kMinRows, rows, kMaxRows) - 1); }

}  // namespace edi_settings

using namespace edi_settings;

QString SenderIdentifierTypeCode(int choice) {
  static const std::array<QString, 3> codes{QStringLiteral("ZZ"), QStringLiteral("EN"), QStringLiteral("14")};
  // The choice is read from the file without a range check, so a value outside the table gives an
  // empty code here.
  return choice >= 0 && choice < int(codes.size()) ? codes[choice] : QString();
}

QString SenderPartyCodeTypeCode(int choice) {
  static const std::array<QString, 5> codes{QStringLiteral("14"), QStringLiteral("VA"), QStringLiteral("91"),
                                            QStringLiteral("92"), QStringLiteral("ZZ")};
  return choice >= 0 && choice < int(codes.size()) ? codes[choice] : QString();
}

int EdiItemCount(int message) { return ItemsOf(message).count; }

QString EdiItemTitle(int message, int item) {
  const ItemList l = ItemsOf(message);
  // Items count from 1, the table from 0. The empty title past the end also marks the grid rows
  // that are not saved.
  return item >= 1 && item <= l.count ? QString::fromUtf8(l.items[item - 1].title) : QString();
}

int EdiItemDefaultDatum(int message, int item) {
  const ItemList l = ItemsOf(message);
  return item >= 1 && item <= l.count ? l.items[item - 1].datum : 0;
}

QString GetInvoicItemTitle(int item) { return EdiItemTitle(kEdiInvoic, item); }
int GetInvoicItemDefaultDatum(int item) { return EdiItemDefaultDatum(kEdiInvoic, item); }
QString GetDesadvItemTitle(int item) { return EdiItemTitle(kEdiDesadv, item); }
int GetDesadvItemDefaultDatum(int item) { return EdiItemDefaultDatum(kEdiDesadv, item); }
QString GetOrdersItemTitle(int item) { return EdiItemTitle(kEdiOrders, item); }
int GetOrdersItemDefaultDatum(int item) { return EdiItemDefaultDatum(kEdiOrders, item); }

QString DefaultEdiMapping(int message) {
  QString text;
  for (int i = 1; i <= EdiItemCount(message); ++i) text += core::IntBarField(EdiItemDefaultDatum(message, i));
  return text;
}

EdiMappingGrid DefaultMappingGrid(int message, const DatumLabels& labels) {
  EdiMappingGrid grid = EmptyGrid(kMinRows);
  for (int i = 1; i <= EdiItemCount(message); ++i)
    grid[i - 1].number = QString::number(EdiItemDefaultDatum(message, i));
  // Only the numbers are set above; this call adds the labels and titles.
  RefreshMappingGrid(message, grid, labels);
  return grid;
}

bool RefreshMappingGrid(int message, EdiMappingGrid& grid, const DatumLabels& labels) {
  bool bad = false;
  for (int r = 0; r < grid.size(); ++r) {
    EdiMappingRow& row = grid[r];
    const QString text = core::TrimControls(row.number);
    bool ok = false;
    const int n = text.toInt(&ok);
    // An empty number is no error. "abc" is cleared and reported; "40" is cleared too, but leaves
    // the result as it was, since it is a number.
    if (!text.isEmpty() && !ok) bad = true;
    if (ok && n >= kFirstDatum && n <= kLastDatum) {
      // Written back in plain form, so "007" becomes "7".
      row.number = QString::number(n);
      row.label = labels[n];
    } else {
      row.number.clear();
      row.label.clear();
    }
    row.title = EdiItemTitle(message, r + 1);
  }
  return bad;
}

QString MappingTextOfGrid(const EdiMappingGrid& grid) {
  QString text;
  for (const EdiMappingRow& row : grid)
    if (!row.title.isEmpty()) text += core::MakeBarField(row.number);
  return text;
}

QString EdiSettingsPath() { return documents::DocumentsFolderPath() + QStringLiteral("Mitt_EDI.dat"); }

EdiSettings LoadEdiSettings(const QString& path, const DatumLabels& labels) {
  EdiSettings s;
  for (int m = 0; m < kEdiMessageCount; ++m) s.grids[m] = DefaultMappingGrid(m, labels);
  // A company that has not saved its sender data yet starts from its own VAT number.
  s.sender.texts[kSenderNationalVat] = core::G().SellerVatNumber;
  QStringList lines;
  if (core::IsBlank(path) || !core::ReadTextLines(path, lines)) return s;
  core::SettingsReader reader(lines);
  // The reads must follow the order in which SaveEdiSettingsFile writes: nothing in the file names
  // a value.
  reader.ReadParameterInteger(s.sender.identifierType);
  for (QString& t : s.sender.texts) reader.ReadParameterText(t);
  reader.ReadParameterInteger(s.sender.partyCodeType);
  // A blank number in the file has just overwritten the default, so it is put back.
  if (core::IsBlank(s.sender.texts[kSenderNationalVat])) s.sender.texts[kSenderNationalVat] = core::G().SellerVatNumber;
  core::SkipToSectionMarker(reader);
  QString version;
  // Only the presence of a version is tested; its text is not compared with kVersion, so changing
  // that constant does not alter how files are read.
  if (reader.ReadParameterText(version) && !version.isEmpty()) {
    for (int m = 0; m < kEdiMessageCount; ++m) {
      int n = 0;
      reader.ReadParameterInteger(n);
      // Holds n between 0 and 9898, so the spare rows fit under kMaxRows and the loop stays inside
      // the grid: n = 10 asks for 110 rows and gets 109 entries.
      n = qBound(0, n, kMaxRows - kExtraRows - 1);
      s.grids[m] = EmptyGrid(n + kExtraRows);
      for (int i = 0; i < n; ++i) {
        reader.ReadParameterText(s.grids[m][i].number);
        // Each number is followed by its own section marker, as the save writes it.
        core::SkipToSectionMarker(reader);
      }
    }
  }
  core::ReportNumericErrors(reader.numericError(), path);
  bool bad = false;
  // The call stands left of || so that it runs for every grid; the other way round, one bad number
  // would leave the later grids without titles and labels.
  for (int m = 0; m < kEdiMessageCount; ++m) bad = RefreshMappingGrid(m, s.grids[m], labels) || bad;
  core::ReportNumericErrors(bad, QStringLiteral("Numero Dato Aggiuntivo"));
  return s;
}

bool SaveEdiSettingsFile(const QString& path, const EdiSettings& settings) {
  if (core::IsBlank(path)) return false;
  core::SettingsWriter w;
  w.WriteParameterInteger(settings.sender.identifierType);
  for (const QString& t : settings.sender.texts) w.WriteParameterText(t);
  w.WriteParameterInteger(settings.sender.partyCodeType);
  core::WriteSectionMarker(w, kBlankLinesBeforeVersion);
  w.WriteParameterText(kVersion);
  for (int m = 0; m < kEdiMessageCount; ++m) {
    QStringList numbers;
    for (const EdiMappingRow& row : settings.grids[m])
      if (!row.title.isEmpty()) numbers << row.number;
    w.WriteParameterInteger(int(numbers.size()));
    for (const QString& n : numbers) {
      w.WriteParameterText(n);
      core::WriteSectionMarker(w, kBlankLinesInSection);
    }
  }
  if (core::WriteTextLines(path, w.lines())) return true;
  // WriteTextLines only tells success or failure, so a result is set by hand for the check that
  // follows.
  core::SetIOResult(5);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  core::ShowError(QStringLiteral("Non si riesce a salvare su: ") + path);
  return false;
}

bool SaveEdiSettings(const EdiSettings& settings) {
  // The file goes first: if it cannot be written, the shared parameters stay untouched. If their
  // own save fails later, the result is false although the file already holds the new data.
  if (!SaveEdiSettingsFile(EdiSettingsPath(), settings)) return false;
  // Must come before the three assignments, which a later load could overwrite.
  core::LoadSharedCustomisationParameters();
  core::SharedCustomisationState& shared = core::SharedCustomisation();
  shared.EdiInvoicMapping = MappingTextOfGrid(settings.grids[kEdiInvoic]);
  shared.EdiDesadvMapping = MappingTextOfGrid(settings.grids[kEdiDesadv]);
  shared.EdiOrdersMapping = MappingTextOfGrid(settings.grids[kEdiOrders]);
  return core::SaveSharedCustomisationParameters();
}

QString EdiMappingText(int message) {
  const core::SharedCustomisationState& shared = core::SharedCustomisation();
  const QString text = message == kEdiInvoic   ? shared.EdiInvoicMapping
                       : message == kEdiDesadv ? shared.EdiDesadvMapping
                                               : shared.EdiOrdersMapping;
  // Only a blank text brings the defaults back. One made of bars alone, such as "|||", is kept and
  // maps no item.
  return core::IsBlank(text) ? DefaultEdiMapping(message) : text;
}

namespace edi_settings {
int MappedDatum(int message, int item) {
  // A missing or non-numeric field converts to 0, and a number outside 1 to 33 also gives 0.
  // Callers take 0 as "not mapped" and must test it before indexing the answers.
  const int n = core::NthBarField(EdiMappingText(message), item).trimmed().toInt();
  return n >= kFirstDatum && n <= kLastDatum ? n : 0;
}
}  // namespace edi_settings

QString MappedAnswerOf(const documents::Rec_TestFatt2v& h, int message, int item) {
  const int n = MappedDatum(message, item);
  return n > 0 ? h.RISPOSTE3[n] : QString();
}

void SetMappedAnswerOf(documents::Rec_TestFatt2v& h, int item, const QString& text) {
  const int n = MappedDatum(kEdiInvoic, item);
  // With no datum mapped, the header is left as it is.
  if (n > 0) h.RISPOSTE3[n] = text;
}

QString GetFilconadFileName(const QString& documentPart, const QString& fileSuffix) {
  const FilconadOptions f = CurrentFilconadOptions();
  // Layout 2, a file per document, part "7", suffix "A" and the txt option give "FILCONAD-2-7
  // A.txt". With multiple supplier codes the layout number is left out; with a single file,
  // documentPart is ignored.
  QString name = f.EdiMultipleSupplierCodes ? QStringLiteral("FILCONAD")
                                            : QStringLiteral("FILCONAD-") + QString::number(f.FilconadLayoutType);
  if (!f.FilconadSingleFile) name += QLatin1Char('-') + core::KeepNameChars(documentPart);
  // Filtered before the test, so a suffix with no usable characters adds no stray blank to the
  // name.
  const QString suffix = core::KeepNameChars(fileSuffix);
  if (!suffix.isEmpty()) name += QLatin1Char(' ') + suffix;
  name += QLatin1Char('.');
  if (f.FilconadTxtExtension) name += QStringLiteral("txt");
  return core::JoinPath(core::ResolveDataRelativeFolder(core::GetFilconadFolder()), name);
}

QString GetPredefinedArticlesFileName() { return entry::PredefinedListFileName(); }

}  // namespace exchange
