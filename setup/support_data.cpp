// The collection of data for technical support over the backup's folder copies.
#include "setup/support_data.h"

#include <QDir>

#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/reference_date.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "exchange/backup_services.h"
#include "storage/archive_types.h"

namespace setup {

namespace support_data {

// Plain and Full stand for the two modes of exchange::CopyMaskedFiles; Collector::copy translates
// them one to one.
enum class Mode { Plain, Full };
enum class From { Archives, System };

// One copy step: the file mask, the folder it is looked for in and the copy mode. Latin-1 text
// keeps the tables free of QString construction.
struct MaskCopy {
  const char* mask;
  From from;
  Mode mode;
};

// The full list of "Copia tutti gli archivi del programma", in order.
constexpr MaskCopy kAllFiles[] = {
    {"*.A1K", From::Archives, Mode::Plain},       {"*.A1R", From::Archives, Mode::Plain},
    {"*.ARC", From::Archives, Mode::Plain},       {"*.DTT", From::Archives, Mode::Plain},
    {"*.DSV", From::Archives, Mode::Plain},       {"*.ETC", From::Archives, Mode::Full},
    {"*.FPI", From::Archives, Mode::Full},        {"*.GMV", From::Archives, Mode::Full},
    {"*.KEY", From::Archives, Mode::Plain},       {"*.NCD", From::Archives, Mode::Full},
    {"*.NID", From::Archives, Mode::Plain},       {"*.PDP", From::Archives, Mode::Full},
    {"*.REC", From::Archives, Mode::Full},        {"*.TST", From::Archives, Mode::Plain},
    {"PnotaMag*.*", From::Archives, Mode::Plain}, {"*.CMV", From::Archives, Mode::Full},
    {"*.0?", From::Archives, Mode::Full},         {"*.1?", From::Archives, Mode::Full},
    {"*.2?", From::Archives, Mode::Full},         {"*.DA_", From::Archives, Mode::Full},
    {"*.DT_", From::Archives, Mode::Plain},       {"*.KE_", From::Archives, Mode::Plain},
    {"*.NI_", From::Archives, Mode::Plain},       {"*.TS_", From::Archives, Mode::Plain},
    {"*.UNC", From::Archives, Mode::Full},        {"*.BMP", From::Archives, Mode::Full},
    {"*.TXT", From::Archives, Mode::Plain},       {"*.CSV", From::Archives, Mode::Plain},
    {"*.FPI", From::Archives, Mode::Plain},       {"*.TAB", From::Archives, Mode::Plain},
    {"*.M?C", From::Archives, Mode::Plain},       {"*.BAK", From::Archives, Mode::Plain},
    {"*.TXT", From::System, Mode::Full},
};

// The boxes after the documents, each with its masks.
struct BoxMasks {
  // This is an index into SupportDataChoice::boxes, not a position in the table.
  int box;
  std::initializer_list<MaskCopy> masks;
};
// The same mask can have a different mode here than in kAllFiles: "*.CMV" is Full in the whole
// list and Plain under the accounting journal. Change the two tables separately.
const BoxMasks kBoxMasks[] = {
    {kSupportWarehouseJournal, {{"PnotaMag*.*", From::Archives, Mode::Plain}}},
    {kSupportAccountingJournal,
     {{"*.CMV", From::Archives, Mode::Plain},
      {"*.0?", From::Archives, Mode::Plain},
      {"*.1?", From::Archives, Mode::Plain},
      {"*.2?", From::Archives, Mode::Plain},
      {"*.UNC", From::Archives, Mode::Plain},
      {"*.GMV", From::Archives, Mode::Plain}}},
    {kSupportLabelLayouts, {{"*.ETC", From::Archives, Mode::Full}}},
    {kSupportDocumentLayouts, {{"*.PDP", From::Archives, Mode::Full}, {"*.BMP", From::Archives, Mode::Plain}}},
    {kSupportProduction, {{"Dbase*.*", From::Archives, Mode::Plain}}},
    {kSupportOtherData,
     {{"*.TXT", From::Archives, Mode::Plain},
      {"*.CSV", From::Archives, Mode::Plain},
      {"*.FPI", From::Archives, Mode::Plain},
      {"*.TAB", From::Archives, Mode::Plain},
      {"*.M?C", From::Archives, Mode::Plain},
      {"*.BAK", From::Archives, Mode::Plain},
      {"*.TXT", From::System, Mode::Full}}},
};

// The document boxes in the order they are collected, with their document kinds.
constexpr std::pair<int, int> kDocumentBoxes[] = {
    {kSupportQuotes, 4},         {kSupportSalesDdt, 2},       {kSupportSalesInvoices, 1}, {kSupportPurchaseInvoices, 5},
    {kSupportCustomerOrders, 3}, {kSupportSupplierOrders, 7}, {kSupportPurchaseDdt, 6},
};

// Carries one target folder and one pair of counters through a whole collection. Each copy passes
// the same counters to CopyMaskedFiles, and CollectSupportData reads them after the last mask.
class Collector {
 public:
  explicit Collector(const QString& target) : target_(target) {}

  void copy(const QString& mask, From from, Mode mode) {
    core::UpdateWaitMessageWith(QStringLiteral("Copia di "), mask);
    // The source folder is looked up again for each mask, while the target stays the one given at
    // construction. Files from both sources therefore land side by side in one folder.
    const QString source =
        from == From::Archives ? core::WorkingFolders().ArchivesFolder.path() : core::WorkingFolders().SysFolder;
    exchange::CopyMaskedFiles(source, target_, mask,
                              mode == Mode::Plain ? exchange::MaskCopyMode::Plain : exchange::MaskCopyMode::Full,
                              copied, failed);
  }
  void copy(const MaskCopy& m) { copy(QString::fromLatin1(m.mask), m.from, m.mode); }
  int copied = 0;
  int failed = 0;

 private:
  QString target_;
};

// Goes through the ticked boxes in four passes: master archives, statements, documents of the
// chosen year, then the fixed mask groups. An unticked box adds no copy.
void CollectChosenGroups(const SupportDataChoice& choice, Collector& c) {
  const auto& b = choice.boxes;
  // Built on each call because the contacts archive has a configurable name, which is read from
  // the storage state, while the other three names are fixed.
  const std::pair<int, QString> archiveSets[] = {
      {kSupportClients, QStringLiteral("CLIENTI")},
      {kSupportSuppliers, QStringLiteral("FORNITOR")},
      {kSupportArticles, QStringLiteral("ARTICOLI")},
      {kSupportContacts, storage::S().ContactsArchiveName},
  };
  for (const auto& [box, name] : archiveSets) {
    if (!b[box]) continue;
    // Each archive name gives five masks: CLIENTI becomes CLIENTI.A1K, CLIENTI.A1R, CLIENTI.NCD,
    // CLIENTI.DAT and CLIENTI_m.Dat.
    for (const char* ext : {".A1K", ".A1R", ".NCD", ".DAT", "_m.Dat"})
      c.copy(name + QLatin1String(ext), From::Archives, Mode::Plain);
  }
  // Statement files carry the number of their party archive, so clients and suppliers are told
  // apart by it: an archive number of 3 asks for "EstCon3.*".
  if (b[kSupportStatementClients])
    c.copy(QStringLiteral("EstCon%1.*").arg(storage::ClientsArchive()->NUMARCH), From::Archives, Mode::Plain);
  if (b[kSupportStatementSuppliers])
    c.copy(QStringLiteral("EstCon%1.*").arg(storage::SuppliersArchive()->NUMARCH), From::Archives, Mode::Plain);
  // The year limits only these document masks; the other passes copy their files whatever the
  // year.
  for (const auto& [box, kind] : kDocumentBoxes) {
    if (b[box]) c.copy(SupportDocumentMask(kind, choice.year), From::Archives, Mode::Plain);
  }
  for (const BoxMasks& group : kBoxMasks) {
    if (!b[group.box]) continue;
    for (const MaskCopy& m : group.masks) c.copy(m);
  }
}

// Returns a reference to the pointer, so InstallSupportDataWindow can assign through the same
// function that the getter reads.
SupportDataWindow*& Installed() {
  static SupportDataWindow* window = nullptr;  // the window, installed once for the run
  return window;
}

}  // namespace support_data

using namespace support_data;

// 5 March 2024 gives "InvioDati-5-3-2024". The name changes only with the day, so a second
// collection on that day goes into the same folder.
QString SupportFolderName() {
  return QStringLiteral("InvioDati-%1-%2-%3").arg(core::TodayDay()).arg(core::TodayMonth()).arg(core::TodayYear());
}

QString SupportFolderPath() { return core::InTempFolder(SupportFolderName()); }

// A valid year is required even when everything is copied or no document box is ticked. The search
// starts at index 1 because box 0 is unused.
bool SupportCreateEnabled(const SupportDataChoice& choice) {
  if (choice.year <= 0) return false;
  return choice.all || std::any_of(choice.boxes.begin() + 1, choice.boxes.end(), [](bool on) { return on; });
}

// Reads the table that drives the document copies, so a document box added there also makes the
// year appear.
bool SupportYearVisible(const SupportDataChoice& choice) {
  return std::any_of(std::begin(kDocumentBoxes), std::end(kDocumentBoxes),
                     [&](const auto& d) { return choice.boxes[d.first]; });
}

void ToggleSupportHeading(SupportDataChoice& choice, SupportHeading heading) {
  struct Group {
    int first;
    std::initializer_list<int> followers;
  };
  // The order must match SupportHeading, because the heading's enum value is used as the index:
  // Masters is 0 and takes the group led by the articles.
  static const Group kGroups[] = {
      {kSupportArticles, {kSupportClients, kSupportSuppliers, kSupportContacts}},
      {kSupportStatementClients, {kSupportStatementSuppliers}},
      {kSupportQuotes, {kSupportSalesDdt, kSupportSalesInvoices, kSupportCustomerOrders}},
      {kSupportSupplierOrders, {kSupportPurchaseDdt, kSupportPurchaseInvoices}},
  };
  const Group& g = kGroups[static_cast<int>(heading)];
  // Only the first box decides the new state. With articles ticked and clients unticked, a click
  // on the heading unticks the whole group; a second click ticks it all.
  const bool on = !choice.boxes[g.first];
  choice.boxes[g.first] = on;
  for (int box : g.followers) choice.boxes[box] = on;
}

// The "?" takes any single character between the year and the party number. For a type code AB,
// year 2024 and party number 1, the mask is "AB_24?1.*".
QString SupportDocumentMask(int kind, int year) {
  return documents::DocumentTypeCodeOf(kind) + QLatin1Char('_') + core::YearToTwoDigits(year) + QLatin1Char('?') +
         documents::PartyArchiveNumberTextOf(kind) + QStringLiteral(".*");
}

SupportCollection CollectSupportData(const SupportDataChoice& choice) {
  SupportCollection result;
  const QString target = SupportFolderPath();
  // Leaves before the wait window is shown, so there is nothing to hide; folderMade stays false
  // and tells the caller why nothing was copied.
  if (!core::EnsureFolderExists(target)) return result;
  result.folderMade = true;
  core::ShowWaitMessage(QStringLiteral("Copia dei Dati da Inviare alla Quandor"));
  Collector c(target);
  // The DAT and LOG files of both folders go along with every collection, whatever was ticked.
  for (const char* mask : {"*.DAT", "*.LOG"}) c.copy(QString::fromLatin1(mask), From::Archives, Mode::Plain);
  for (const char* mask : {"*.DAT", "*.LOG"}) c.copy(QString::fromLatin1(mask), From::System, Mode::Full);
  // The complete list replaces the box selection: ticked boxes and the year play no part in it.
  if (choice.all) {
    for (const MaskCopy& m : kAllFiles) c.copy(m);
  } else {
    CollectChosenGroups(choice, c);
  }
  // The wait window is closed before the result goes back, so it is gone when the caller shows an
  // error.
  core::HideWaitMessage();
  result.copied = c.copied;
  result.failed = c.failed;
  return result;
}

bool RunSupportDataCollection() {
  SupportDataWindow* window = InstalledSupportDataWindow();
  SupportDataChoice choice;
  // This is the value the window starts with; the collection uses whatever year the window leaves
  // in the choice.
  choice.year = core::TodayYear();  // the working year
  // A window that is not installed counts as a cancelled one: nothing is copied and the result is
  // false.
  if (window == nullptr || !window->run(SupportFolderName(), choice)) return false;
  const SupportCollection done = CollectSupportData(choice);
  // Unlike a silent copy, a folder that cannot be made or files left behind are told.
  const QString failure = QStringLiteral("Non si riesce a salvare su: ") + SupportFolderPath();
  // The result is still true here, because the user confirmed and the attempt was made; only the
  // opening of the folder is skipped.
  if (!done.folderMade) {
    core::ShowError(failure);
    return true;
  }
  // Files left behind are reported by number, and the folder is opened all the same, since the
  // other copies are there to use.
  if (done.failed > 0) core::ShowError(failure + QStringLiteral("\r\nFile non copiati: %1").arg(done.failed));
  // Opens the temporary folder, the parent of the dated one, so the user sees the folder to
  // compress as a single item.
  core::ExploreFolder(core::WorkingFolders().TempFolder);
  return true;
}

void InstallSupportDataWindow(SupportDataWindow* window) { Installed() = window; }
SupportDataWindow* InstalledSupportDataWindow() { return Installed(); }

}  // namespace setup
